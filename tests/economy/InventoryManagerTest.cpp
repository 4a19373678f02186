#include "EconomyFixture.h"

#include "player/Character.h"
#include "player/CharacterShooting.h"
#include "weapons/Arms.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"
#include "core/events/SaveEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "store/AdBasedPurchase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace bulwark {
namespace {

using Inventory = test::EconomyFixture;

// Ids of the game's content these tests lean on.
constexpr int DEFAULT_HANDGUN = 0;
constexpr int COIN_HANDGUN = 1;   // 1500, three ads
constexpr int AD_ONLY_SMG = 4;    // five ads
constexpr int RIFLE = 6;          // accepts all four attachment types
constexpr int BONUS_WEAPON = 12;  // class group COUNT

InventoryData Saved(Inventory& self, InventoryManager& inventory) {
    static_cast<void>(self);
    return std::any_cast<InventoryData>(inventory.GetData());
}

const WeaponSaveData* RecordOf(const InventoryData& data, int id) {
    const auto found = std::find_if(data.weaponSaveDatas.begin(), data.weaponSaveDatas.end(),
                                    [id](const WeaponSaveData& record) { return record.id == id; });
    return found != data.weaponSaveDatas.end() ? &*found : nullptr;
}

TEST_F(Inventory, AFreshGameOwnsTheDefaultWeaponsAndHoldsTheFirstOrdinaryOne) {
    LoadInventory({});
    std::set<int> defaults;
    for (const auto& [id, info] : WeaponInfo::dict()) {
        if (info->isDefault) {
            defaults.insert(id);
        }
        EXPECT_NE(info->GetPurchaseMethod(), nullptr) << "every entry gets its purchase method";
        EXPECT_EQ(m_Inventory->HasWeapon(id), info->isDefault);
    }
    EXPECT_EQ(m_Inventory->OwnedWeaponCount(), defaults.size());
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), DEFAULT_HANDGUN);
    EXPECT_EQ(m_Inventory->XPRequiredForWeaponClassLevel(1), m_Inventory->Tables().m_RequiredXPForClassLevel.front());
}

TEST_F(Inventory, TheSaveHoldsOneRecordPerCatalogueWeaponOwnedFirst) {
    LoadInventory({});
    auto* smg = dynamic_cast<AdBasedPurchase*>(WeaponInfo::Find(AD_ONLY_SMG)->GetPurchaseMethod());
    ASSERT_NE(smg, nullptr);
    static_cast<void>(smg->WatchAd({}));
    static_cast<void>(smg->WatchAd({}));

    const InventoryData data = Saved(*this, *m_Inventory);
    EXPECT_EQ(data.equippedWeaponId, DEFAULT_HANDGUN);
    ASSERT_EQ(data.weaponSaveDatas.size(), WeaponInfo::dict().size());
    std::size_t owned = 0;
    while (owned < data.weaponSaveDatas.size() && data.weaponSaveDatas[owned].isOwned) {
        ++owned;
    }
    EXPECT_EQ(owned, m_Inventory->OwnedWeaponCount());
    for (std::size_t i = owned + 1; i < data.weaponSaveDatas.size(); ++i) {
        EXPECT_LT(data.weaponSaveDatas[i - 1].id, data.weaponSaveDatas[i].id) << "unowned weapons in ascending id";
    }
    const WeaponSaveData* record = RecordOf(data, AD_ONLY_SMG);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isOwned);
    EXPECT_EQ(record->remainingBulletCount, Weapon::UNOWNED_SAVED_BULLET_COUNT);
    EXPECT_EQ(record->numberOfAdsWatched, 2);
    EXPECT_EQ(record->pluggablePartIds, WeaponInfo::Find(AD_ONLY_SMG)->defaultPluggablePartIds);
}

TEST_F(Inventory, LoadingRestoresOwnedWeaponsAdsAndMagazinesAndDefaultsTheRest) {
    LoadInventory({});
    EventManager::NotifyWeaponPurchaseCompleteEvent(*WeaponInfo::Find(RIFLE), true);
    Weapon* rifle = m_Inventory->GetWeaponWithID(RIFLE);
    ASSERT_NE(rifle, nullptr);
    rifle->OnAttachmentBought(WeaponAttachmentType::GRIP, 2);
    rifle->OnAttachmentBought(WeaponAttachmentType::SCOPE, 3);
    InventoryData data = Saved(*this, *m_Inventory);
    // Three rounds left in the rifle and in the bonus weapon; two ads towards the coin handgun.
    for (WeaponSaveData& record : data.weaponSaveDatas) {
        if (record.id == RIFLE || record.id == BONUS_WEAPON) {
            record.remainingBulletCount = 3;
        }
        if (record.id == COIN_HANDGUN) {
            record.numberOfAdsWatched = 2;
        }
    }
    // A record for a weapon the catalogue lacks, and no record at all for the SMG.
    data.weaponSaveDatas.push_back(WeaponSaveData{99, 5, {1, 2, 3, 4}, {true}, true, 0, false, false});
    data.weaponSaveDatas.erase(std::remove_if(data.weaponSaveDatas.begin(), data.weaponSaveDatas.end(),
                                              [](const WeaponSaveData& r) { return r.id == AD_ONLY_SMG; }),
                               data.weaponSaveDatas.end());
    auto* smg = dynamic_cast<AdBasedPurchase*>(WeaponInfo::Find(AD_ONLY_SMG)->GetPurchaseMethod());
    static_cast<void>(smg->WatchAd({}));

    // A fresh start of the same program: the catalogue entries keep nothing of the last run.
    WeaponInfo::Find(RIFLE)->defaultPluggablePartIds = {-1, -1, -1, -1};
    WeaponInfo::Find(RIFLE)->isPurchasedAttachmentIDs = {false, false, false, false};
    LoadInventory(data);

    EXPECT_EQ(m_Inventory->CurrentWeaponId(), RIFLE);
    EXPECT_FALSE(m_Inventory->HasWeapon(99));
    rifle = m_Inventory->GetWeaponWithID(RIFLE);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->RemainingBulletCount(), 3);
    EXPECT_EQ(rifle->PluggablePartIds(), (std::vector<int>{-1, -1, -1, 3})) << "every slot as saved";
    EXPECT_EQ(rifle->PurchasedPluggableParts(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(WeaponInfo::Find(COIN_HANDGUN)->NumberOfAdsWatched(), 2);
    EXPECT_EQ(WeaponInfo::Find(AD_ONLY_SMG)->NumberOfAdsWatched(), 0) << "no record: defaults";

    // The next save: one record per catalogue weapon, the bonus weapon with a full magazine.
    const InventoryData next = Saved(*this, *m_Inventory);
    EXPECT_EQ(next.weaponSaveDatas.size(), WeaponInfo::dict().size());
    EXPECT_EQ(RecordOf(next, BONUS_WEAPON)->remainingBulletCount, WeaponInfo::Find(BONUS_WEAPON)->bulletCount);
    EXPECT_EQ(RecordOf(next, RIFLE)->remainingBulletCount, 3);
    EXPECT_EQ(RecordOf(next, COIN_HANDGUN)->numberOfAdsWatched, 2);
}

TEST_F(Inventory, ASavedEquippedWeaponThatIsNotOwnedLeavesTheDefaultInHand) {
    LoadInventory({});
    InventoryData data = Saved(*this, *m_Inventory);
    data.equippedWeaponId = RIFLE;
    LoadInventory(data);
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), DEFAULT_HANDGUN);
}

TEST_F(Inventory, AGiftIsOwnedEquippedAndFreeAndBonusWeaponsAreNotRemembered) {
    LoadInventory({});
    Give(1000);
    EventManager::NotifyWeaponPurchaseCompleteEvent(*WeaponInfo::Find(COIN_HANDGUN), true);
    EXPECT_TRUE(m_Inventory->HasWeapon(COIN_HANDGUN));
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), COIN_HANDGUN);
    EXPECT_EQ(m_Economy->CurrentMoney(), 1000);

    m_Inventory->Equip(BONUS_WEAPON);
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), COIN_HANDGUN);
    EventManager::NotifyEvent(StageEvents::BONUS_STAGE_ENDED);
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), COIN_HANDGUN);
    m_Inventory->Equip(RIFLE); // not owned: nothing
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), COIN_HANDGUN);
}

TEST_F(Inventory, AttachmentsAreBoughtWithMoneyAndChangedOneAtATime) {
    LoadInventory({});
    EventManager::NotifyWeaponPurchaseCompleteEvent(*WeaponInfo::Find(RIFLE), true);
    m_Inventory->Equip(DEFAULT_HANDGUN); // the rifle is stored, not held
    WeaponInfo& rifle = *WeaponInfo::Find(RIFLE);
    const int gripSlot = static_cast<int>(WeaponAttachmentType::GRIP);
    const int cost = rifle.AttachmentCost(gripSlot, rifle.BaseCost());
    ASSERT_GT(cost, 0);
    EXPECT_EQ(rifle.DescribeAttachmentRow(gripSlot, rifle.BaseCost()).kind,
              WeaponInfo::AttachmentRowState::Kind::NOT_BOUGHT);

    const std::string prompt = rifle.AttachmentPurchasePrompt(gripSlot, rifle.BaseCost());
    EXPECT_NE(prompt.find(m_Inventory->GetAttachmentData(WeaponAttachmentType::GRIP).attachmentName), std::string::npos)
        << prompt;
    EXPECT_NE(prompt.find(std::to_string(cost)), std::string::npos) << prompt;

    std::vector<std::string> notifications;
    EventManager::AddListener<std::string, bool>(UIEvents::UI_SPAWN_NOTIFICATION_TEXT, this, HandlerId{5},
                                                 [&](const std::string& text, bool) { notifications.push_back(text); });
    int saves = 0;
    EventManager::AddListener(SaveEvents::SAVE_GAME_STATE, this, HandlerId{6}, [&saves] { ++saves; });
    Give(cost - 1);
    EXPECT_FALSE(rifle.ConfirmAttachmentPurchase(gripSlot, rifle.BaseCost()));
    EXPECT_EQ(notifications.size(), 1u);
    EXPECT_FALSE(rifle.isPurchasedAttachmentIDs[2]);
    EXPECT_EQ(saves, 0);

    // Bought for the stored rifle: no gun event fires, so the purchase asks for the save itself.
    Give(1);
    EXPECT_TRUE(rifle.ConfirmAttachmentPurchase(gripSlot, rifle.BaseCost()));
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(rifle.defaultPluggablePartIds, (std::vector<int>{-1, -1, 2, -1}));
    EXPECT_EQ(rifle.DescribeAttachmentRow(gripSlot, rifle.BaseCost()).kind,
              WeaponInfo::AttachmentRowState::Kind::EQUIPPED);

    // Toggling takes it off and puts it back; a sight bought later replaces it.
    rifle.ToggleAttachment(gripSlot);
    EXPECT_EQ(rifle.DescribeAttachmentRow(gripSlot, rifle.BaseCost()).kind, WeaponInfo::AttachmentRowState::Kind::BOUGHT);
    EXPECT_EQ(saves, 2);
    rifle.ToggleAttachment(gripSlot);
    m_Inventory->BuyAttachmentForWeapon(rifle, WeaponAttachmentType::RED_DOT, 0);
    EXPECT_EQ(rifle.defaultPluggablePartIds, (std::vector<int>{0, -1, -1, -1}));
    EXPECT_EQ(rifle.isPurchasedAttachmentIDs, (std::vector<bool>{true, false, true, false}));

    // Rows of unsupported slots are hidden, and so is every row of a weapon not owned.
    EXPECT_EQ(WeaponInfo::Find(DEFAULT_HANDGUN)->DescribeAttachmentRow(3, 100).kind,
              WeaponInfo::AttachmentRowState::Kind::HIDDEN);
    EXPECT_EQ(WeaponInfo::Find(7)->DescribeAttachmentRow(0, 100).kind, WeaponInfo::AttachmentRowState::Kind::HIDDEN);
}

TEST_F(Inventory, OwnedWeaponsShowOnlyTheEquipButton) {
    LoadInventory({});
    const auto owned = WeaponInfo::Find(DEFAULT_HANDGUN)->DescribeItem();
    EXPECT_TRUE(owned.showEquipButton);
    EXPECT_FALSE(owned.showPurchaseRows);
    const auto forSale = WeaponInfo::Find(RIFLE)->DescribeItem();
    EXPECT_FALSE(forSale.showEquipButton);
    EXPECT_TRUE(forSale.showPurchaseRows);
    EXPECT_EQ(WeaponInfo::Find(DEFAULT_HANDGUN)->DescribePurchaseWindow(), WeaponInfo::PurchaseWindowAction::EQUIP);
}

// The inventory is the one owner of the runtime weapons and lets them all go when it starts again
// (the start-up after "GAME_RESET"). The character, its shooting and its arms hold the equipped one
// across frames, the arms also the one being reloaded: they must see no weapon until the load that
// follows equips the fresh game's default one.
TEST_F(Inventory, HoldersOfTheEquippedWeaponSeeNoneAfterAResetAndTheDefaultOneOnceLoaded) {
    engine::SceneObject& player = m_Engine->CreateObject("Player");
    player.SetTag("Player");
    auto& shooting = player.AddComponent<CharacterShooting>();
    auto& character = player.AddComponent<Character>();
    engine::SceneObject& rig = m_Engine->CreateObject("Arms");
    auto& arms = rig.AddComponent<Arms>();
    character.m_Arms = &rig;
    m_Engine->Step(FRAME); // the character wires its shooting and arms on its first frame
    LoadInventory({});
    EventManager::NotifyWeaponPurchaseCompleteEvent(*WeaponInfo::Find(RIFLE), true);
    Weapon* rifle = m_Inventory->GetWeaponWithID(RIFLE);
    ASSERT_NE(rifle, nullptr);
    ASSERT_EQ(character.CurrentEquippedWeapon(), rifle);
    ASSERT_EQ(shooting.EquippedWeapon(), rifle);
    ASSERT_EQ(arms.EquippedWeapon(), rifle);
    arms.ReloadWeapon(); // its routine reads the reloaded weapon again half-way, after the reset

    m_Inventory->StartRoutine(m_Inventory->Init());
    EXPECT_EQ(m_Inventory->OwnedWeaponCount(), 0u);
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), NO_ID);
    EXPECT_EQ(character.CurrentEquippedWeapon(), nullptr);
    EXPECT_EQ(shooting.EquippedWeapon(), nullptr);
    EXPECT_EQ(arms.EquippedWeapon(), nullptr);
    EXPECT_FALSE(character.IsFullScopeOpen());
    for (int i = 0; i < 120; ++i) {
        m_Engine->Step(FRAME); // bursts fade, the recoil decays and the reload ends with no weapon
    }
    ASSERT_TRUE(m_Inventory->IsReady());

    LoadInventory({}); // the reset deleted the save: a fresh game
    Weapon* handgun = m_Inventory->GetWeaponWithID(DEFAULT_HANDGUN);
    ASSERT_NE(handgun, nullptr);
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), DEFAULT_HANDGUN);
    EXPECT_EQ(character.CurrentEquippedWeapon(), handgun);
    EXPECT_EQ(shooting.EquippedWeapon(), handgun);
    EXPECT_EQ(arms.EquippedWeapon(), handgun);
}

} // namespace
} // namespace bulwark
