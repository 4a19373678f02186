/*
 * Tests the weapon and attachment catalogues as loaded data and the behaviour of single entries.
 * The game's own content is checked for dense ids, price order and links that agree in both
 * directions; small temporary catalogues then provoke loading errors and supply known numbers for
 * maxima, statistics and sorting. The last tests build an entry by hand to follow its unlock mark
 * through screen change events and its aim pose through a sight. The catalogues are shared state,
 * so the fixture for the game's content makes them be forgotten before and after each test.
 */
#include "CatalogueFixture.h"

#include "weapons/WeaponAimAttachment.h"
#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "store/PurchaseMethod.h"

#include "engine/platform/Paths.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bulwark {
namespace {

using test::MinimalWeapon;
using test::TempCatalogue;

// Runs its tests against the shipped content. Asset root and strict mode are set before the
// catalogue is forgotten, so the next dict() call reads the real files under these settings and
// not entries left by an earlier test.
class GameCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true); // unknown fields in the game's own content are errors here
        TempCatalogue::Forget();
    }
    void TearDown() override {
        // Strict mode goes off again because it is global and would otherwise reach the tests that
        // follow.
        engine::Resources::SetStrict(false);
        TempCatalogue::Forget();
    }
};

TEST_F(GameCatalogueTest, IdsRunDenselyAndEveryStoreClassHasTwoWeaponsCheapestFirst) {
    const auto& weapons = WeaponInfo::dict();
    ASSERT_FALSE(weapons.empty());
    int expected = 0;
    for (const auto& [id, info] : weapons) {
        // Entries come in id order, so counting along from 0 reveals a gap at once: ids 0, 1, 3
        // would fail at the third entry, where 2 is expected.
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(info->ID(), id);
    }
    for (int group = 0; group < WEAPON_CLASS_GROUP_COUNT; ++group) {
        const auto& list = WeaponInfo::GetAllInfosInAGroup(static_cast<WeaponClassGroup>(group));
        EXPECT_GE(list.size(), 2u) << "group " << group;
        // Starts at 1 because each weapon is compared with the one before it; equal prices are
        // allowed.
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_LE(list[i - 1]->BaseCost(), list[i]->BaseCost()) << "group " << group;
        }
    }
    // The two bonus-stage weapons are in no group and no store list, and the first default weapon
    // is an ordinary handgun.
    int bonus = 0;
    for (const auto& [id, info] : weapons) {
        // The enumerator COUNT doubles as the mark for "in no group", which is how a bonus weapon
        // is recognised.
        bonus += info->weaponClassGroup == WeaponClassGroup::COUNT ? 1 : 0;
    }
    EXPECT_EQ(bonus, 2);
    EXPECT_EQ(weapons.begin()->second->StoreInfos().size(), weapons.size() - 2);
    // Takes the default weapon with the lowest id, since the search follows the catalogue's order.
    const auto firstDefault = std::find_if(weapons.begin(), weapons.end(), [](const auto& e) { return e.second->isDefault; });
    ASSERT_NE(firstDefault, weapons.end());
    EXPECT_EQ(firstDefault->second->weaponClassGroup, WeaponClassGroup::HANDGUN);
}

TEST_F(GameCatalogueTest, ContentCoversEveryKindAndAttachmentsFitTheWeaponsThatAcceptThem) {
    std::set<PurchaseMethodType> methods;
    std::set<ShootModeType> modes;
    std::set<WeaponRecoilType> recoils;
    for (const auto& [id, info] : WeaponInfo::dict()) {
        methods.insert(info->purchaseMethodType);
        modes.insert(info->weaponShootMode.type);
        recoils.insert(info->weaponRecoil);
        for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
            // The slot index and the attachment type's number are the same thing, so the array
            // position says which kind of attachment may go there. NO_ID marks a slot that accepts
            // nothing.
            const int accepted = info->supportedAttachmentIDs[static_cast<std::size_t>(slot)];
            if (accepted == NO_ID) {
                continue;
            }
            const WeaponAttachment* attachment = WeaponAttachment::Find(accepted);
            ASSERT_NE(attachment, nullptr) << info->weaponName << " slot " << slot;
            EXPECT_EQ(static_cast<int>(attachment->AttachmentType()), slot) << info->weaponName;
            const auto& fits = attachment->supportedWeaponIDS;
            // The link is stored on both sides. This loop goes from weapon to attachment, and the
            // loop over the attachments below goes back, so an id entered on one side alone is
            // found either way.
            EXPECT_NE(std::find(fits.begin(), fits.end(), id), fits.end()) << info->weaponName << " slot " << slot;
        }
    }
    // Sets keep distinct values, so these sizes count how many different kinds the content really
    // uses. Content that drops the last weapon of a kind fails here.
    EXPECT_EQ(methods.size(), 2u);
    EXPECT_EQ(modes.size(), 5u);
    EXPECT_EQ(recoils.size(), 2u);

    std::set<WeaponAttachmentType> types;
    for (const auto& [id, attachment] : WeaponAttachment::dict()) {
        types.insert(attachment->AttachmentType());
        EXPECT_EQ(attachment->IsAimReplacer(), attachment->AttachmentType() != WeaponAttachmentType::GRIP);
        // The flag and the runtime class must agree, because an aim replacer is expected to be
        // usable as a WeaponAimAttachment; a grip is neither.
        EXPECT_EQ(dynamic_cast<const WeaponAimAttachment*>(attachment) != nullptr, attachment->IsAimReplacer());
        // Init comes before the placements are asked for below.
        attachment->Init();
        for (const int weaponId : attachment->supportedWeaponIDS) {
            const WeaponInfo* info = WeaponInfo::Find(weaponId);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->supportedAttachmentIDs[static_cast<std::size_t>(attachment->AttachmentType())], id);
            EXPECT_NE(attachment->PlacementOn(weaponId), nullptr);
        }
    }
    EXPECT_EQ(types.size(), 4u);
}

// Pairs one good weapon with one bad one, so that the error has to come from the second file. Each
// case checks both the file name and a part of the reason, which keeps an unrelated error from
// passing as the expected one.
TEST(WeaponCatalogueErrors, BadDataIsAnErrorNamingTheFile) {
    struct Case {
        const char* what;
        nlohmann::json second; ///< written as "Bad.json" beside a good weapon 0
        const char* reason;    ///< part of the message
    };
    nlohmann::json noName = MinimalWeapon(1, 10);
    noName.erase("weaponName");
    nlohmann::json shortSlots = MinimalWeapon(1, 10);
    // Two entries where the arrays have one for each of the four slots.
    shortSlots["supportedAttachmentIDs"] = {-1, -1};
    nlohmann::json zeroInterval = MinimalWeapon(1, 10);
    zeroInterval["weaponFiringRate"] = 0.0;
    nlohmann::json badGroup = MinimalWeapon(1, 10);
    badGroup["weaponClassGroup"] = "PISTOLS";
    nlohmann::json wrongMount = MinimalWeapon(1, 10);
    // Mounts attachment 3 in the first slot of a weapon that does not accept it there.
    wrongMount["defaultPluggablePartIds"] = {3, -1, -1, -1};
    const Case cases[] = {
        {"duplicate id", MinimalWeapon(0, 10), "already the id"},
        {"gap in the ids", MinimalWeapon(2, 10), "densely"},
        {"missing field", noName, "weaponName"},
        {"slot array length", shortSlots, "supportedAttachmentIDs"},
        {"zero shot interval", zeroInterval, "weaponFiringRate"},
        {"unknown group", badGroup, "PISTOLS"},
        {"mount not accepted", wrongMount, "defaultPluggablePartIds"},
    };
    for (const Case& c : cases) {
        // A new catalogue for each case, so no file of the previous case is left to be read.
        TempCatalogue catalogue;
        catalogue.Write("Weapons", "Good", MinimalWeapon(0, 10));
        catalogue.Write("Weapons", "Bad", c.second);
        try {
            // The files are read on this first access, so the error surfaces here and not when
            // they are written. Getting past this line means the bad data was accepted.
            static_cast<void>(WeaponInfo::dict());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const engine::ResourceError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Bad.json"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
}

// Placements are matched to supportedWeaponIDS by position. Two weapons with a single placement
// leave weapon 1 without one, which must be refused at loading. The explicit array() keeps the
// list an array of one object, where plain braces around a single object can be taken for the
// object itself.
TEST(WeaponCatalogueErrors, AttachmentPlacementsMustCoverEverySupportedWeapon) {
    TempCatalogue catalogue;
    catalogue.Write("WeaponAttachments", "Grip",
                    {{"attachmentID", 0},
                     {"attachmentType", "GRIP"},
                     {"supportedWeaponIDS", {0, 1}},
                     {"transformationInfoOnWeapon", nlohmann::json::array({nlohmann::json::object()})}});
    try {
        static_cast<void>(WeaponAttachment::dict());
        ADD_FAILURE() << "no error";
    } catch (const engine::ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("Grip.json"), std::string::npos) << error.what();
    }
}

// A fixture catalogue with known numbers for the maxima, the statistics and the sorting.
class CatalogueNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 0: 2 pellets of 10 every 0.5 s (total 20, speed 10); 1: half the damage; 2 and 3 tie on price;
        // 4: a bonus weapon far above everyone, which must not count.
        nlohmann::json shotgun = MinimalWeapon(0, 500);
        // Leaves weapons 2 and 3 as the handguns, the group a minimal weapon comes with.
        shotgun["weaponClassGroup"] = "SHOTGUN";
        shotgun["weaponShootMode"] = {{"type", "MULTI"}, {"m_BulletCount", 2}};
        nlohmann::json half = MinimalWeapon(1, 300);
        half["weaponClassGroup"] = "SHOTGUN";
        // Five times as fast as weapon 0, so its speed is 50 against 10 and sets that maximum, as
        // its 40 bullets set the third one.
        half["weaponFiringRate"] = 0.1;
        half["bulletCount"] = 40;
        nlohmann::json tieA = MinimalWeapon(2, 100);
        nlohmann::json tieB = MinimalWeapon(3, 100);
        nlohmann::json bonus = MinimalWeapon(4, 0);
        // Every number below beats the other weapons, so a bonus weapon that slipped into the
        // maxima would change all three of them.
        bonus["weaponClassGroup"] = "COUNT";
        bonus["bulletDamage"] = 1000.0;
        bonus["bulletCount"] = 999;
        bonus["weaponFiringRate"] = 0.01;
        m_Catalogue.Write("Weapons", "A", shotgun);
        m_Catalogue.Write("Weapons", "B", half);
        m_Catalogue.Write("Weapons", "C", tieA);
        m_Catalogue.Write("Weapons", "D", tieB);
        m_Catalogue.Write("Weapons", "E", bonus);
    }
    // Belongs to the fixture, so it exists before SetUp writes to it and stays until the test is
    // over.
    TempCatalogue m_Catalogue;
};

TEST_F(CatalogueNumbersTest, MaximaSkipBonusWeaponsAndStatisticsFollowTheCurve) {
    WeaponInfo::PrepareCatalogue();
    // The maxima come from different weapons: damage 20 from weapon 0, and speed 50 and 40 bullets
    // from weapon 1.
    EXPECT_EQ(WeaponInfo::MaxOfAll(), (WeaponInfo::MaxValues{20, 50, 40}));

    WeaponInfo& top = *WeaponInfo::Find(0);
    EXPECT_EQ(top.TotalDamage(), 20.0f);
    const auto& stats = top.DisplayDatas(false);
    ASSERT_EQ(stats.size(), 3u);
    // A weapon at the maximum shows the full value, 20 of 20. Speed below is shown as it is, 10 of
    // 50, while damage goes through a curve.
    EXPECT_EQ(stats[0], (StoreInfo::DisplayData{"Damage", 20, 20}));
    EXPECT_EQ(stats[1], (StoreInfo::DisplayData{"Speed", 10, 50}));
    EXPECT_EQ(stats[2], (StoreInfo::DisplayData{"Reward", 10, 40}));
    EXPECT_EQ(&top.DisplayDatas(true), &stats) << "local and global statistics are one array";

    // Half the maximum damage shows three quarters of it.
    EXPECT_EQ(WeaponInfo::Find(1)->DisplayDatas(false)[0].value, static_cast<int>(0.75f * 20.0f));
}

TEST_F(CatalogueNumbersTest, GroupsAreSortedByPriceKeepingTiesInOrderAndLeaveBonusWeaponsOut) {
    const auto& shotguns = WeaponInfo::GetAllInfosInAGroup(WeaponClassGroup::SHOTGUN);
    ASSERT_EQ(shotguns.size(), 2u);
    // Weapon 1 costs 300 and weapon 0 costs 500, so price overrides id order here. The handguns
    // both cost 100 and keep the order 2, 3, which needs a stable sort.
    EXPECT_EQ(shotguns[0]->ID(), 1);
    EXPECT_EQ(shotguns[1]->ID(), 0);
    const auto& handguns = WeaponInfo::GetAllInfosInAGroup(WeaponClassGroup::HANDGUN);
    ASSERT_EQ(handguns.size(), 2u);
    EXPECT_EQ(handguns[0]->ID(), 2);
    EXPECT_EQ(handguns[1]->ID(), 3);
    EXPECT_TRUE(WeaponInfo::GetAllInfosInAGroup(WeaponClassGroup::MG).empty());
    // Groups without weapons are present too: just two of the six hold any in this catalogue.
    EXPECT_EQ(WeaponInfo::GroupedDict().size(), 6u);
    // The bonus weapon's own store list leaves it out too: it is sold nowhere.
    const std::vector<StoreInfo*>& sold = WeaponInfo::Find(4)->StoreInfos();
    ASSERT_EQ(sold.size(), 4u);
    for (std::size_t i = 0; i < sold.size(); ++i) {
        EXPECT_EQ(sold[i]->ID(), static_cast<int>(i)) << "in id order";
    }
}

// Answers for all features with one switch the test can flip. The error text repeats the feature's
// name, which lets a test see which feature was asked about.
class UnlockedFeatures final : public FeatureQuery {
public:
    bool unlocked = false;
    [[nodiscard]] bool IsUnlocked(std::string_view) const override { return unlocked; }
    [[nodiscard]] std::string GetErrorText(std::string_view feature) const override {
        return "locked: " + std::string(feature);
    }
};

// The mark appears on a screen change, not at the moment of unlocking, and wasUnlocked remembers
// that it has been given. The inner block ends the entry's life before the listener count is read
// again, which shows that the destructor removes the listener.
TEST(WeaponUnlockMark, IsSetAtTheFirstScreenChangeAfterTheUnlockAndOnlyOnce) {
    EventManager::ResetForTesting();
    UnlockedFeatures features;
    // The query is held by address, so it is set back to nullptr below while the local object
    // still exists.
    WeaponInfo::SetFeatureQuery(&features);
    {
        WeaponInfo info;
        info.weaponFeature = "Features/Weapon7";
        info.Init();
        info.Init(); // a second preparation must not listen twice
        EXPECT_EQ(EventManager::ListenerCount(UIEvents::UI_CANVAS_TRANSITION, true), 1u);

        const auto transition = [] {
            EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, std::string("ARMORY"));
        };
        transition();
        // Still locked at this screen change, so no mark is set and the entry keeps waiting.
        EXPECT_FALSE(info.hasUnlockedIndicator);
        features.unlocked = true;
        transition();
        EXPECT_TRUE(info.hasUnlockedIndicator);
        EXPECT_TRUE(info.wasUnlocked);
        info.hasUnlockedIndicator = false; // the player looked at it
        transition();
        EXPECT_FALSE(info.hasUnlockedIndicator);

        // Locked features say why, in the order class first, then weapon.
        features.unlocked = false;
        info.weaponClassFeature = "Features/Class";
        // Both features are locked now; the text names the class, so the weapon's own feature was
        // not the one reported.
        EXPECT_EQ(info.DescribeItem().errorText, "locked: Features/Class");
        EXPECT_FALSE(info.DescribeItem().showPurchaseRows);
        EXPECT_EQ(info.DescribePurchaseWindow(), WeaponInfo::PurchaseWindowAction::UNTOUCHED);
    }
    EXPECT_EQ(EventManager::ListenerCount(UIEvents::UI_CANVAS_TRANSITION, true), 0u) << "removed with the entry";
    WeaponInfo::SetFeatureQuery(nullptr);
    EventManager::ResetForTesting();
}

// Entries keep their own pose in the default fields and the pose in use in the aim fields. A sight
// overwrites the latter alone, so SetAimToDefault can copy the originals back.
TEST(WeaponAimPose, SightPosesReplaceTheWeaponsOwnAndTheDefaultComesBack) {
    WeaponInfo info;
    // The sight finds its pose through this id: 5 is the first of its supported weapons, so the
    // first placement and the first aim transformation apply.
    info.id = 5;
    info.defaultAimLeftArmTransformation = {{glm::vec3(1.0f), glm::vec3(2.0f)}};
    info.aimLeftArmTransformation = info.defaultAimLeftArmTransformation;
    info.defaultWeaponAimPosition = glm::vec3(0.0f, -0.1f, 0.3f);
    info.aimWeaponPosition = info.defaultWeaponAimPosition;

    TempCatalogue catalogue;
    catalogue.Write("WeaponAttachments", "Dot",
                    {{"attachmentID", 0},
                     {"attachmentType", "RED_DOT"},
                     {"supportedWeaponIDS", {5}},
                     {"transformationInfoOnWeapon", {{{"position", {0, 1, 0}}}}},
                     {"weaponAimTransformationInfoOnWeapon",
                      {{{"weaponTransformationInfo", {{"position", {0, -0.2, 0.25}}}},
                        {"leftArmTransformationInfos", {{{"position", {7, 7, 7}}, {"eulerRotation", {8, 8, 8}}}}}}}},
                     {"cameraFovChange", 22},
                     {"weaponCameraFovChange", 12}});
    // The cast succeeds because a RED_DOT entry is created as an aim attachment; a null result
    // would mean it was built as a plain one.
    auto* sight = dynamic_cast<WeaponAimAttachment*>(WeaponAttachment::Find(0));
    ASSERT_NE(sight, nullptr);
    sight->Init();
    sight->ApplyAimPose(info);
    sight->ApplyFieldOfView(info);
    EXPECT_EQ(info.aimLeftArmTransformation[0].position, glm::vec3(7.0f));
    EXPECT_EQ(info.aimLeftArmTransformation[0].rotation, glm::vec3(8.0f));
    EXPECT_EQ(info.aimWeaponPosition, glm::vec3(0.0f, -0.2f, 0.25f));
    EXPECT_EQ(info.aimFovChange, 22.0f);
    EXPECT_EQ(info.weaponFovChange, 12.0f);

    info.SetAimToDefault();
    EXPECT_EQ(info.aimLeftArmTransformation[0].position, glm::vec3(1.0f));
    EXPECT_EQ(info.aimWeaponPosition, info.defaultWeaponAimPosition);
}

} // namespace
} // namespace bulwark
