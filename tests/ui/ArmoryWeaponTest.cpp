/*
 * Drives the armory's weapon tab through clicks on named buttons and checks the result in three
 * places: the widgets, the inventory and economy, and the events raised. The fixture builds the
 * tab with real managers and catalogue data, then subscribes to the purchase events and keeps what
 * they carry. Popups and confirmations are stored as callbacks, so a test plays the player's
 * answer by calling one. Catalogue entries, manager handles and event subscriptions are shared
 * across the process, so set-up and teardown clear them around each test. The last test builds a
 * turret panel on a second canvas and uses the same recorders.
 */
#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/PopupData.h"
#include "core/events/SaveEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "scenes/ItemDescriptionBuilder.h"
#include "scenes/WeaponArmoryTabBuilder.h"
#include "services/AdService.h"
#include "store/AdBasedPurchase.h"
#include "turrets/TurretInfo.h"
#include "ui/CanvasSignatures.h"
#include "ui/PurchaseMethodDescription.h"
#include "ui/UIActualWeaponList.h"
#include "ui/UICardInfoBase.h"
#include "ui/UIDynamicFillBarWithText.h"
#include "ui/UIInfoRowBase.h"
#include "ui/UIItemDescription.h"
#include "ui/UILocalizedText.h"
#include "ui/UISelectableWeaponItemSlot.h"
#include "ui/UISprites.h"
#include "ui/UIWeapon3DViewer.h"
#include "ui/UIWeaponArmoryEventMediator.h"
#include "ui/UIWeaponClassOptionList.h"
#include "ui/UIWeaponClassOptionListSlot.h"
#include "ui/UIWidgets.h"
#include "weapons/FeatureQuery.h"
#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponInfo.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bulwark {
namespace {

// The fixed length of one step, so a test's time depends on its step count and not on the machine.
constexpr float FRAME = 1.0f / 60.0f;

// The game's own catalogue, each class cheapest first.
constexpr int DEFAULT_HANDGUN = 0; // equipped in a fresh game
// Each advert takes a third of the full price off: 1500 becomes 1000 after the first.
constexpr int COIN_HANDGUN = 1;    // 1500, three adverts take it down
constexpr int AD_ONLY_SMG = 4;     // five adverts, no coins
// The class numbers are also carousel positions as long as the carousel has not been turned, which
// is why the tests can pass them to Select as the slot to click.
constexpr int SHOTGUN_CLASS = 1;
constexpr int SMG_CLASS = 2;
constexpr int RIFLE_CLASS = 3;
constexpr int RIFLE = 6; // accepts all four attachment types
// Matches the digit in "AttachmentButton2", the button the attachment test clicks.
constexpr int GRIP_SLOT = 2;

/// A feature that stays locked, with the text that says why.
class LockedFeature final : public FeatureQuery {
public:
    static constexpr std::string_view NAME = "Features/TestLocked";
    // Only the one test feature is locked; any other name counts as unlocked, so the rest of the
    // catalogue stays usable while this query is installed.
    [[nodiscard]] bool IsUnlocked(std::string_view feature) const override { return feature != NAME; }
    [[nodiscard]] std::string GetErrorText(std::string_view /*feature*/) const override {
        return "Reach stage 4";
    }
};

/// An advert backend whose adverts are watched to the end at once.
class WatchingAdService final : public engine::Component, public AdService {
public:
    [[nodiscard]] bool IsAdReady() const override { return true; }
    // The callback runs before this call returns, so a click on an advert row has its result by
    // the time the click is done.
    void ShowRewardedAd(std::string_view /*placement*/, Callback onFinished) override {
        onFinished(AdResult::WATCHED);
    }
};

/// A stage is played or not, as the turret panel asks.
class TestPlay final : public engine::Component, public PlayState {
public:
    // Starts as false, the menu state, and is flipped by the test once the menu case has been
    // checked.
    bool inGame = false;
    [[nodiscard]] bool InGame() const override { return inGame; }
    [[nodiscard]] bool IsPaused() const override { return false; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override { return std::nullopt; }
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override {
        return std::nullopt;
    }
};

/// The weapon tab over a 1280 × 720 root canvas, with the real inventory, economy and catalogue;
/// the popups it asks for are recorded, not shown.
class ArmoryWeaponTest : public ::testing::Test {
protected:
    // The order matters: shared state is cleared and assets are loaded first, then the scene is
    // built, the manager handles are set, and the start-up routines run. The recorders subscribe
    // last, so events raised during start-up are not counted in a test.
    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        LocalizationManager::Refresh();
        UISprites::Load();
        // Tests write to catalogue entries, for example unlocked marks, features and bought
        // attachments. Clearing the caches makes each test begin with entries nobody has changed.
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
        TurretInfo::ClearCacheForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            engine::SceneObject& managers = scene.CreateObject("Managers");
            m_Inventory = &managers.AddComponent<InventoryManager>();
            m_Economy = &managers.AddComponent<EconomyManager>();
            m_Ads = &managers.AddComponent<WatchingAdService>();
            engine::SceneObject& canvas = scene.CreateObject("Armory");
            widgets::RootCanvas(canvas, 0);
            m_Tab = &BuildWeaponArmoryTab(scene, canvas).mediator;
        });
        // The handles are set before any Init routine starts, so code that looks the managers up
        // during start-up finds them.
        Managers::InventoryManager = engine::Handle<InventoryManager>(m_Inventory);
        Managers::EconomyManager = engine::Handle<EconomyManager>(m_Economy);
        // These are routines that may spread over several frames. Five frames are stepped for
        // them, and the readiness check below stops the test if that was not enough.
        m_Inventory->StartRoutine(m_Inventory->Init());
        m_Economy->StartRoutine(m_Economy->Init());
        m_Tab->StartRoutine(m_Tab->Init());
        Steps(5);
        ASSERT_TRUE(m_Inventory->IsReady() && m_Economy->IsReady());
        // Default inventory data stands for a new game, in which only the default handgun is held.
        m_Inventory->StartRoutine(m_Inventory->UpdateData(InventoryData{}));
        Steps(2);
        m_Panel = m_Tab->m_ItemDescription.Get();
        ASSERT_NE(m_Panel, nullptr);

        // Keeping the subscription objects in one list lets teardown end them all together. The
        // lambdas capture the fixture, so they must not outlive it.
        m_Subscriptions.push_back(EventManager::Subscribe<PopupData>(
            UIEvents::UI_TRIGGER_POPUP, [this](PopupData popup) { m_Popups.push_back(std::move(popup)); }));
        // Only the accept callback is kept. Until a test calls it, the purchase is still waiting
        // for its answer.
        m_Subscriptions.push_back(EventManager::Subscribe<StoreInfo&, std::function<void()>>(
            UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION,
            [this](StoreInfo& /*info*/, std::function<void()> confirm) {
                m_Confirmations.push_back(std::move(confirm));
            }));
        m_Subscriptions.push_back(EventManager::Subscribe<std::string, bool>(
            UIEvents::UI_SPAWN_NOTIFICATION_TEXT,
            [this](std::string text, bool) { m_Notifications.push_back(text); }));
        // Money goes both ways through this event: a gift is recorded as a positive amount and a
        // charge as a negative one.
        m_Subscriptions.push_back(EventManager::Subscribe<int>(
            EconomyEvents::CLAIM_REWARD, [this](int amount) { m_Rewards.push_back(amount); }));
        m_Subscriptions.push_back(
            EventManager::Subscribe(SaveEvents::SAVE_GAME_STATE, [this] { ++m_Saves; }));
        m_Subscriptions.push_back(
            EventManager::Subscribe(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE, [this] { ++m_Completions; }));
        m_Subscriptions.push_back(EventManager::Subscribe<WeaponInfo&, bool>(
            GunEvents::GUN_PURCHASED, [this](WeaponInfo& info, bool) { m_Purchased.push_back(info.ID()); }));
    }
    // Undoes set-up roughly in reverse. The recorders go first, so nothing raised while the engine
    // is taken down reaches them, and the input system is removed before the engine is destroyed
    // because it belongs to the fixture.
    void TearDown() override {
        m_Subscriptions.clear();
        m_Engine->RemoveSystem(m_Input);
        m_Engine.reset();
        Managers::InventoryManager = {};
        Managers::EconomyManager = {};
        // A test's query is a local object that is gone once its body ends, so the pointer to it
        // must not be carried into the next test.
        WeaponInfo::SetFeatureQuery(nullptr);
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
        TurretInfo::ClearCacheForTesting();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        EventManager::ResetForTesting();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_Engine->Step(FRAME);
        }
    }
    // The button is found by its object name, and a failed click reports the event system's own
    // error. One frame is stepped afterwards so the widgets can catch up. The assertion ends only
    // this helper, not the test that called it.
    void Click(std::string_view name) {
        const engine::Status clicked = m_Engine->GetOrAddSystem<engine::EventSystem>().ClickByName(name);
        ASSERT_TRUE(clicked.IsOk()) << clicked.Error();
        Steps(1);
    }
    void Open() {
        m_Tab->Open();
        Steps(1);
    }
    /// Shows `weapon` by clicking its class and its slot, as a player does.
    void Select(int classPosition, int slot) {
        // The class must come first, because the weapon slots show the weapons of the selected
        // class: slot 1 means another weapon in each class.
        Click("WeaponClassSlot" + std::to_string(classPosition));
        Click("WeaponSlot" + std::to_string(slot));
    }
    // Uses the same event as a reward in play, so the amount also lands in m_Rewards. A test that
    // checks charges clears that list first.
    void Give(int amount) { EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, amount); }
    // Takes the purchase-complete path without paying. That path also equips the weapon, so tests
    // that want it owned but not held equip the default handgun right after.
    void Own(int weaponID) {
        EventManager::NotifyWeaponPurchaseCompleteEvent(*WeaponInfo::Find(weaponID), true);
    }

    // Row 0 is the coin price and row 1 the advert count.
    [[nodiscard]] PurchaseMethodDescription& Row(int index) const {
        return *m_Panel->m_PurchaseMethodDescriptions[static_cast<std::size_t>(index)].Get();
    }
    // Looks at the whole chain of parents, so a row that is active itself under a hidden parent
    // counts as not shown.
    [[nodiscard]] static bool Shown(const engine::Component& component) {
        return component.GetSceneObject().ActiveInHierarchy();
    }
    [[nodiscard]] engine::Button& Equip() const { return *m_Panel->m_EquipButton.Get(); }
    [[nodiscard]] engine::Button& Attachment(int slot) const {
        return *m_Panel->m_Attachments[static_cast<std::size_t>(slot)].attachmentButton.Get();
    }
    [[nodiscard]] std::string AttachmentText(int slot) const {
        return m_Panel->m_Attachments[static_cast<std::size_t>(slot)].attachmentText.Get()->GetText();
    }
    [[nodiscard]] UISelectableWeaponItemSlot& WeaponSlot(int index) const {
        return *m_Tab->m_ActualWeaponList.Get()->m_Slots[static_cast<std::size_t>(index)].Get();
    }
    // Takes a position on the carousel, not a class: after one step back, position 0 holds class
    // 5.
    [[nodiscard]] UIWeaponClassOptionListSlot& ClassSlot(int position) const {
        return *m_Tab->m_WeaponClassOptionListLayoutGroup.Get()
                    ->m_Slots[static_cast<std::size_t>(position)]
                    .Get();
    }
    // An empty handle counts as not drawn. Unlike Shown, this looks at the image's own switch and
    // not at its parents.
    [[nodiscard]] static bool Drawn(const engine::Handle<engine::Image>& image) {
        return image.Get() != nullptr && image.Get()->Enabled();
    }

    // Declared before the engine, which is given a reference to it, so it is also destroyed after
    // the engine.
    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    InventoryManager* m_Inventory = nullptr;
    EconomyManager* m_Economy = nullptr;
    WatchingAdService* m_Ads = nullptr;
    UIWeaponArmoryEventMediator* m_Tab = nullptr;
    UIItemDescription* m_Panel = nullptr;

    std::vector<EventSubscription> m_Subscriptions;
    std::vector<PopupData> m_Popups;
    std::vector<std::function<void()>> m_Confirmations;
    std::vector<std::string> m_Notifications;
    std::vector<int> m_Rewards;
    std::vector<int> m_Purchased;
    int m_Saves = 0;
    int m_Completions = 0;
};

using Classes = std::array<int, UIWeaponArmoryEventMediator::CLASS_COUNT>;

// Six presses forward are one full turn and must restore the starting order. One press back from
// there must bring the last class, 5, round to the front.
TEST_F(ArmoryWeaponTest, TheCarouselWrapsRoundTheSixClassesBothWays) {
    Open();
    EXPECT_EQ(m_Tab->VisibleClasses(), (Classes{0, 1, 2, 3, 4, 5}));
    for (int press = 0; press < 6; ++press) {
        Click("ClassForwardButton");
    }
    EXPECT_EQ(m_Tab->VisibleClasses(), (Classes{0, 1, 2, 3, 4, 5}));
    Click("ClassBackwardButton");
    EXPECT_EQ(m_Tab->VisibleClasses(), (Classes{5, 0, 1, 2, 3, 4}));
    // The slot shows the class it now holds: a click on the first one picks class 5.
    EXPECT_EQ(ClassSlot(0).m_ClassID, 5);
    Click("WeaponClassSlot0");
    EXPECT_EQ(m_Tab->SelectedClass(), 5);
    EXPECT_EQ(m_Tab->m_ClassNameText.Get()->GetText(), LocalizationManager::GetValue("weapon_class.mg"));
}

TEST_F(ArmoryWeaponTest, OpeningAgainShowsTheWeaponSelectedLastTime) {
    Open();
    EXPECT_EQ(m_Tab->SelectedWeaponID(), DEFAULT_HANDGUN); // the first handgun the first time
    Select(SMG_CLASS, 1);
    // The catalogue entry is kept by reference because the slot may be refilled after the tab
    // closes, while the later checks need the same weapon.
    const WeaponInfo& chosen = *WeaponSlot(1).Weapon();
    EXPECT_EQ(chosen.weaponClassGroup, WeaponClassGroup::SMG);
    m_Tab->Close();
    Steps(1);

    Open();
    EXPECT_EQ(m_Tab->SelectedWeaponID(), chosen.ID());
    EXPECT_EQ(m_Tab->SelectedClass(), SMG_CLASS);
    EXPECT_EQ(m_Panel->m_ItemName.Get()->GetText(), chosen.Name());
    EXPECT_EQ(WeaponSlot(1).CurrentFrame(), UISelectableWeaponItemSlot::Frame::SELECTED);
}

TEST_F(ArmoryWeaponTest, SelectingAWeaponClearsItsUnlockedMarkAndTheClassMarkGoesWithTheLast) {
    const auto& shotguns = WeaponInfo::GetAllInfosInAGroup(WeaponClassGroup::SHOTGUN);
    ASSERT_EQ(shotguns.size(), 2u);
    // The marks are set before the tab opens, so they are already there when its slots are first
    // filled.
    shotguns[0]->hasUnlockedIndicator = true;
    shotguns[1]->hasUnlockedIndicator = true;
    Open();
    EXPECT_TRUE(Drawn(ClassSlot(SHOTGUN_CLASS).m_WeaponUnlockedIndicator));
    EXPECT_FALSE(Drawn(ClassSlot(SMG_CLASS).m_WeaponUnlockedIndicator));

    Select(SHOTGUN_CLASS, 0);
    EXPECT_FALSE(shotguns[0]->hasUnlockedIndicator);
    EXPECT_FALSE(Drawn(WeaponSlot(0).m_UnlockedIndicatorIcon));
    EXPECT_TRUE(Drawn(WeaponSlot(1).m_UnlockedIndicatorIcon));
    EXPECT_TRUE(Drawn(ClassSlot(SHOTGUN_CLASS).m_WeaponUnlockedIndicator)); // the other shotgun still has one

    // This click clears the second and last mark of the class, so the class slot must lose its own
    // mark in the same step.
    Click("WeaponSlot1");
    EXPECT_FALSE(shotguns[1]->hasUnlockedIndicator);
    EXPECT_FALSE(Drawn(ClassSlot(SHOTGUN_CLASS).m_WeaponUnlockedIndicator));
}

TEST_F(ArmoryWeaponTest, PurchaseRowsFollowTheWeaponsPurchaseMethod) {
    // The amount is chosen to fall on both sides of the price: it is short of 1500 at first, and
    // exactly enough once the price is 1000, which shows that a price equal to the balance can be
    // paid.
    Give(1000);
    Open();
    Select(0, 1); // the coin handgun
    ASSERT_EQ(m_Tab->SelectedWeaponID(), COIN_HANDGUN);
    EXPECT_TRUE(Shown(Row(0)));
    EXPECT_FALSE(Shown(Row(1)));
    EXPECT_EQ(Row(0).m_Text.Get()->GetText(), "1500");
    EXPECT_FALSE(Row(0).m_Button.Get()->Interactable()); // 1000 do not pay 1500
    EXPECT_EQ(Row(0).m_Button.Get()->OnClick().Labels(),
              std::vector<std::string>{"DefaultPurchaseMethod.RequestCoinPurchase"});
    EXPECT_FALSE(Shown(Equip()));

    // An advert watched elsewhere (the purchase window) took a third off: the row shows the new price.
    dynamic_cast<AdBasedPurchase&>(*WeaponInfo::Find(COIN_HANDGUN)->GetPurchaseMethod()).WatchAd({});
    // The advert above went straight to the purchase method, past the panel, so the panel has to
    // be told before it reads the price again.
    m_Panel->OnAdWatchedForItem();
    EXPECT_EQ(Row(0).m_Text.Get()->GetText(), "1000");
    EXPECT_TRUE(Row(0).m_Button.Get()->Interactable());

    Select(SMG_CLASS, 0); // the advert-only SMG
    ASSERT_EQ(m_Tab->SelectedWeaponID(), AD_ONLY_SMG);
    EXPECT_FALSE(Shown(Row(0)));
    EXPECT_TRUE(Shown(Row(1)));
    EXPECT_EQ(Row(1).m_Text.Get()->GetText(), "5");
    EXPECT_EQ(Row(1).m_Button.Get()->OnClick().Labels(), std::vector<std::string>{"WatchAdForPurchase"});
}

TEST_F(ArmoryWeaponTest, AdvertsCountDownOnTheRowAndTheLastBuysTheWeapon) {
    // The advert handle is filled for this test only and emptied again below, as the service
    // component goes away with the engine.
    Managers::AdService = m_Ads;
    Open();
    Select(SMG_CLASS, 0);
    Click("PurchaseButton1");
    EXPECT_EQ(Row(1).m_Text.Get()->GetText(), "4");
    EXPECT_TRUE(m_Purchased.empty());
    // One of the five adverts is already watched, so these four bring the count from 4 to 0, and
    // the last one completes the purchase without a confirmation.
    for (int advert = 0; advert < 4; ++advert) {
        Click("PurchaseButton1");
    }
    Managers::AdService.Reset();
    EXPECT_EQ(m_Purchased, std::vector<int>{AD_ONLY_SMG});
    EXPECT_TRUE(m_Inventory->HasWeapon(AD_ONLY_SMG));
    EXPECT_FALSE(Shown(Row(1)));
    EXPECT_TRUE(Shown(Equip()));
}

TEST_F(ArmoryWeaponTest, ACoinPurchaseIsConfirmedThenTheWeaponIsOwnedAndEquipped) {
    Give(2000);
    Open();
    Select(0, 1);
    Click("PurchaseButton0");
    ASSERT_EQ(m_Confirmations.size(), 1u);
    EXPECT_TRUE(m_Purchased.empty()); // nothing before the popup's accept
    // Calling the stored callback is the player's accept. The 1500 is taken from the 2000 here,
    // leaving the 500 checked below.
    m_Confirmations.front()();
    Steps(1);

    EXPECT_EQ(m_Purchased, std::vector<int>{COIN_HANDGUN});
    EXPECT_EQ(m_Economy->CurrentMoney(), 500);
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), COIN_HANDGUN); // a bought weapon is equipped at once
    EXPECT_FALSE(Shown(Row(0)));
    ASSERT_TRUE(Shown(Equip()));
    // The button is visible because the weapon is owned, but cannot be pressed because it is
    // already in the player's hands.
    EXPECT_FALSE(Equip().Interactable());
    EXPECT_EQ(WeaponSlot(1).CurrentFrame(), UISelectableWeaponItemSlot::Frame::EQUIPPED_SELECTED);
    EXPECT_EQ(WeaponSlot(0).CurrentFrame(), UISelectableWeaponItemSlot::Frame::NONE);
}

TEST_F(ArmoryWeaponTest, AWeaponLockedByItsFeatureShowsWhyAndNoRows) {
    const LockedFeature query;
    WeaponInfo::SetFeatureQuery(&query);
    // Writes to the shared catalogue entry; the cache is cleared in teardown, so the lock does not
    // reach other tests.
    WeaponInfo::Find(COIN_HANDGUN)->weaponFeature = std::string(LockedFeature::NAME);
    // More than enough for the 1500 price, so a missing row can only come from the lock and not
    // from a lack of money.
    Give(5000);
    Open();
    Select(0, 1);
    ASSERT_TRUE(Shown(*m_Panel->m_ErrorText.Get()));
    EXPECT_EQ(m_Panel->m_ErrorText.Get()->GetText(), "Reach stage 4");
    EXPECT_FALSE(Shown(Row(0)));
    EXPECT_FALSE(Shown(Row(1)));
    EXPECT_FALSE(Shown(Equip()));

    Click("WeaponSlot0"); // the owned default handgun clears the text
    EXPECT_FALSE(Shown(*m_Panel->m_ErrorText.Get()));
}

TEST_F(ArmoryWeaponTest, TheEquipButtonOfAnOwnedWeaponEquipsItOnce) {
    Own(COIN_HANDGUN);
    // Owning the handgun also equipped it, so the default one is put back to get a weapon that is
    // owned but not held.
    m_Inventory->Equip(DEFAULT_HANDGUN);
    Open();
    Select(0, 1);
    ASSERT_TRUE(Shown(Equip()));
    EXPECT_TRUE(Equip().Interactable());
    // Bound once and read twice: the same text object must change from the equip wording to the
    // equipped wording after the click.
    const UILocalizedText& text = *m_Panel->m_EquipText.Get();
    EXPECT_EQ(text.GetText()->GetText(), LocalizationManager::GetValue("word.equip0"));
    EXPECT_EQ(WeaponSlot(0).CurrentFrame(), UISelectableWeaponItemSlot::Frame::EQUIPPED_UNSELECTED);
    EXPECT_EQ(Equip().OnClick().Labels(), std::vector<std::string>{"UIItemDescription.OnItemEquipped"});

    Click("EquipButton");
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), COIN_HANDGUN);
    // One click must raise exactly one completion, though the same click also changes the
    // inventory, the frames and the button text.
    EXPECT_EQ(m_Completions, 1);
    EXPECT_FALSE(Equip().Interactable());
    EXPECT_EQ(text.GetText()->GetText(), LocalizationManager::GetValue("word.equip1"));
    EXPECT_EQ(WeaponSlot(1).CurrentFrame(), UISelectableWeaponItemSlot::Frame::EQUIPPED_SELECTED);
    EXPECT_EQ(WeaponSlot(0).CurrentFrame(), UISelectableWeaponItemSlot::Frame::NONE);
}

TEST_F(ArmoryWeaponTest, SlotFramesAndPriceIconsTellEquippedOwnedAndNotOwned) {
    struct Case {
        const char* what;
        int selectedSlot;
        UISelectableWeaponItemSlot::Frame defaultFrame, coinFrame;
        bool coinPrice;
    };
    using F = UISelectableWeaponItemSlot::Frame;
    Open();
    // The equipped weapon keeps a frame whether or not it is selected, only of a different kind. A
    // weapon that is not owned has a frame just while it is selected, and its coin icon in both
    // cases.
    for (const Case& c :
         {Case{"the equipped weapon selected", 0, F::EQUIPPED_SELECTED, F::NONE, true},
          Case{"a weapon not owned selected", 1, F::EQUIPPED_UNSELECTED, F::SELECTED, true}}) {
        SCOPED_TRACE(c.what);
        Click("WeaponSlot" + std::to_string(c.selectedSlot));
        EXPECT_EQ(WeaponSlot(0).CurrentFrame(), c.defaultFrame);
        EXPECT_EQ(WeaponSlot(1).CurrentFrame(), c.coinFrame);
        EXPECT_FALSE(Drawn(WeaponSlot(0).m_PurchaseMethodImages[0])); // equipped: no price
        EXPECT_EQ(Drawn(WeaponSlot(1).m_PurchaseMethodImages[0]), c.coinPrice);
    }
    EXPECT_EQ(WeaponSlot(1).m_PurchaseMethodImages[0].Get()->GetSprite(), UISprites::Get("Coin"));

    // Owned but not equipped: neither a frame nor a price.
    Own(COIN_HANDGUN);
    m_Inventory->Equip(DEFAULT_HANDGUN);
    // Moves the selection to the default handgun, so slot 1 is neither selected nor equipped and
    // nothing but ownership can affect how it looks.
    Click("WeaponSlot0");
    EXPECT_EQ(WeaponSlot(1).CurrentFrame(), F::NONE);
    EXPECT_FALSE(Drawn(WeaponSlot(1).m_PurchaseMethodImages[0]));
    EXPECT_FALSE(Drawn(WeaponSlot(1).m_BorderFrame));
}

TEST_F(ArmoryWeaponTest, AnAttachmentIsBoughtAfterTheQuestionWithEnoughMoneyThenSwitched) {
    Own(RIFLE);
    m_Inventory->Equip(DEFAULT_HANDGUN); // the rifle is stored, not held
    Open();
    Select(RIFLE_CLASS, 0);
    ASSERT_EQ(m_Tab->SelectedWeaponID(), RIFLE);
    WeaponInfo& rifle = *WeaponInfo::Find(RIFLE);
    // The cost is worked out from the weapon's base cost by the same call the catalogue offers, so
    // the test holds no price that a change of data would break.
    const int cost = rifle.AttachmentCost(GRIP_SLOT, rifle.BaseCost());
    // From here the count follows the attachment alone: 1 after buying, 2 after switching it off
    // and 3 after switching it on again.
    m_Saves = 0; // owning the rifle saved
    for (int slot = 0; slot < ATTACHMENT_SLOT_COUNT; ++slot) {
        EXPECT_TRUE(Shown(Attachment(slot))) << slot;
    }
    EXPECT_EQ(AttachmentText(GRIP_SLOT), std::to_string(cost));

    Click("AttachmentButton2");
    ASSERT_EQ(m_Popups.size(), 1u);
    EXPECT_EQ(m_Popups[0].type, PopupType::CONFIRMATION);
    EXPECT_EQ(m_Popups[0].text, rifle.AttachmentPurchasePrompt(GRIP_SLOT, rifle.BaseCost()));

    // Accepted without the money: a notification, nothing bought, nothing charged.
    m_Popups[0].callback();
    // The balance is checked when the question is accepted and not when it is asked, which is why
    // the same callback can fail here and succeed below once the money is there.
    EXPECT_EQ(m_Notifications,
              std::vector<std::string>{LocalizationManager::GetValue("short_dialogue.noMoney")});
    EXPECT_FALSE(rifle.isPurchasedAttachmentIDs[GRIP_SLOT]);
    EXPECT_EQ(AttachmentText(GRIP_SLOT), std::to_string(cost));

    // Gives exactly the cost. The list of rewards is then cleared, so the single entry left after
    // the purchase is the charge, minus the cost.
    Give(cost);
    m_Rewards.clear();
    m_Popups[0].callback();
    Steps(1);
    EXPECT_EQ(m_Rewards, std::vector<int>{-cost});
    EXPECT_TRUE(rifle.isPurchasedAttachmentIDs[GRIP_SLOT]);
    EXPECT_EQ(m_Saves, 1);
    EXPECT_EQ(AttachmentText(GRIP_SLOT), LocalizationManager::GetValue("armory.equipped"));

    // The preview shows it mounted.
    const engine::SceneObject& grip = *m_Tab->weaponViewer.Get()->m_Slots[GRIP_SLOT].Get();
    EXPECT_TRUE(grip.ActiveSelf());

    // A bought attachment switches off and on without a question, and the preview follows.
    Click("AttachmentButton2");
    EXPECT_EQ(m_Popups.size(), 1u);
    // Switching off empties the mounted part's id but leaves the attachment bought, so its button
    // now reads the attachment's name and not its price.
    EXPECT_EQ(rifle.defaultPluggablePartIds[GRIP_SLOT], NO_ID);
    EXPECT_FALSE(grip.ActiveSelf());
    EXPECT_EQ(AttachmentText(GRIP_SLOT), m_Inventory->GetAttachmentData(GRIP_SLOT).attachmentName);
    Click("AttachmentButton2");
    // Switching on again restores the id the rifle supports for this slot, with no second popup
    // and no charge.
    EXPECT_EQ(rifle.defaultPluggablePartIds[GRIP_SLOT], rifle.supportedAttachmentIDs[GRIP_SLOT]);
    EXPECT_EQ(m_Saves, 3);
}

TEST_F(ArmoryWeaponTest, TheWeaponListHoldsOnlyStoreWeaponsAndTheCardShowsWhatSwitchingChanges) {
    Open();
    // Goes through each class and ten slots in it. A slot without a weapon returns null and is
    // passed over, so classes with fewer weapons need no special case.
    for (int position = 0; position < UIWeaponArmoryEventMediator::CLASS_COUNT; ++position) {
        Click("WeaponClassSlot" + std::to_string(position));
        for (int slot = 0; slot < 10; ++slot) {
            const WeaponInfo* shown = WeaponSlot(slot).Weapon();
            if (shown != nullptr) {
                EXPECT_NE(shown->weaponClassGroup, WeaponClassGroup::COUNT) << shown->Name();
                EXPECT_EQ(static_cast<int>(shown->weaponClassGroup), position) << shown->Name();
            }
        }
    }
    // A weapon's card shows the held weapon's values changing to the selected one's.
    const auto barText = [this](int row) {
        return m_Panel->m_CardInfo.Get()
            ->m_RowInfos[static_cast<std::size_t>(row)]
            .Get()
            ->m_FillBar.Get()
            ->m_Text.Get()
            ->GetText();
    };
    // The handgun in the player's hands is the left side of the comparison and the selected rifle
    // the right side; the rifle is only selected, never equipped.
    const auto& held = WeaponInfo::Find(DEFAULT_HANDGUN)->DisplayDatas(false);
    const auto& rifle = WeaponInfo::Find(RIFLE)->DisplayDatas(false);
    Select(RIFLE_CLASS, 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(barText(row), UIDynamicFillBarWithText::ValueText(static_cast<float>(held[row].value),
                                                                    static_cast<float>(rifle[row].value)));
    }
    EXPECT_FALSE(Shown(*m_Panel->m_CardInfo.Get()->m_RowInfos[3].Get())); // a weapon has three statistics
    // With the held weapon selected both sides are the same value, so the text must be what
    // ValueText gives for no change.
    Select(0, 0); // the held weapon itself: its plain values
    EXPECT_EQ(barText(0), UIDynamicFillBarWithText::ValueText(static_cast<float>(held[0].value),
                                                              static_cast<float>(held[0].value)));
}

TEST_F(ArmoryWeaponTest, ATurretIsBoughtFromItsPanelOnlyWhileAStageIsPlayed) {
    engine::SceneObject& canvas = m_Engine->CreateObject("TurretArmory");
    widgets::RootCanvas(canvas, 1);
    // Built without the weapon tab, on a canvas of its own with a higher order, so the panel is
    // tested on its own in its turret layout.
    UIItemDescription& panel =
        BuildItemDescription(canvas, "TurretItemDescription", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 440.0f},
                             ItemDescriptionLayout::Turret);
    TestPlay& play = canvas.AddComponent<TestPlay>();
    // The panel's question whether a stage is being played goes to this component. The handle is
    // emptied at the end of the test, since the component belongs to the scene.
    Managers::PlayState = &play;
    std::vector<std::string> transitions;
    m_Subscriptions.push_back(EventManager::Subscribe<std::string>(
        UIEvents::UI_CANVAS_TRANSITION,
        [&transitions](std::string canvasName) { transitions.push_back(canvasName); }));
    std::vector<int> bought;
    m_Subscriptions.push_back(
        EventManager::Subscribe<TurretInfo&>(TurretEvents::TURRET_PURCHASED, [&bought](TurretInfo& turret) {
            bought.push_back(turret.turretID);
        }));
    // Takes the first turret in the catalogue, whichever it is. Name, cost and id are read from
    // it, so the test does not depend on the data.
    TurretInfo& turret = *TurretInfo::dict().begin()->second;
    PurchaseMethodDescription& row = *panel.m_PurchaseMethodDescriptions[0].Get();

    // In the menu the turret is only looked at.
    panel.Show(turret);
    Steps(1);
    EXPECT_EQ(panel.m_ItemName.Get()->GetText(), turret.Name());
    EXPECT_FALSE(Shown(row));
    EXPECT_FALSE(Shown(*panel.m_PurchaseMethodDescriptions[1].Get()));
    EXPECT_EQ(panel.m_EquipButton.Get(), nullptr); // a turret is not equipped

    // A change of the flag raises no event, so the panel is refreshed by hand below before its row
    // is expected.
    play.inGame = true;
    // Exactly the cost, so the row's button must become pressable with nothing to spare.
    Give(turret.Cost());
    panel.Refresh();
    Steps(1);
    ASSERT_TRUE(Shown(row));
    EXPECT_EQ(row.m_Text.Get()->GetText(), std::to_string(turret.Cost()));
    EXPECT_TRUE(row.m_Button.Get()->Interactable());
    Click("PurchaseButton0");
    ASSERT_EQ(m_Confirmations.size(), 1u);
    EXPECT_TRUE(bought.empty());
    // No frame is stepped after the accept: the purchase event and the move to the inventory
    // canvas both happen inside the callback.
    m_Confirmations.front()();
    EXPECT_EQ(bought, std::vector<int>{turret.turretID});
    EXPECT_EQ(transitions, std::vector<std::string>{std::string(CanvasSignatures::INVENTORY_CANVAS)});
    Managers::PlayState.Reset();
}

} // namespace
} // namespace bulwark
