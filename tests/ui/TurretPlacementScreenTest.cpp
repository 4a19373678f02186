// The turret placement screen as a player meets it: the store, the purchase and upgrade windows,
// the bought turrets dragged out of their slider, and upgrade and sell for a tapped slot. Built by
// the game's own builders over a small base of real turret slots; a stand-in wallet holds the money.

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/PopupData.h"
#include "core/events/TurretEvents.h"
#include "core/events/UIEvents.h"
#include "mission/MissionManager.h"
#include "scenes/ArmoryCanvasBuilder.h"
#include "scenes/PopupCanvasBuilder.h"
#include "scenes/TurretPlacementCanvasBuilder.h"
#include "store/Wallet.h"
#include "turrets/TurretBase.h"
#include "turrets/PauseCamera.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIArmoryCanvas.h"
#include "ui/UIDisplayWindowController.h"
#include "ui/UIDynamicFillBarWithText.h"
#include "ui/UIManager.h"
#include "ui/UIObjectActionOptions.h"
#include "ui/UIPopupBase.h"
#include "ui/UIPurchaseDisplay.h"
#include "ui/UISprites.h"
#include "ui/UIStorePlacableTurretItem.h"
#include "ui/UIStorePlacableTurretSlider.h"
#include "ui/UITurretPlacementCanvas.h"
#include "ui/UITurretPlacementWindow.h"
#include "ui/UITurretStoreItem.h"
#include "ui/UIUpgradeDisplay.h"
#include "ui/WindowSignatures.h"

#include "core/LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bulwark {
namespace {

// Length of one stepped frame in seconds, so 30 steps advance the engine by about half a second.
constexpr float FRAME = 1.0f / 60.0f;

/// The money as the store asks about it.
class TestWallet final : public engine::Component, public Wallet {
public:
    // Tests set the balance directly and this class never lowers it, so one amount covers a whole
    // series of purchases.
    int money = 0;
    // A balance equal to the price is enough: with 100 money, 100 is affordable and 101 is not.
    [[nodiscard]] bool HaveEnoughMoney(int amount) const override { return money >= amount; }
};

// Runs a complete engine for each test, with the popup and placement canvases, a wallet and two
// turret slots. Tests act through named buttons, injected touches or events, then read the result
// from the window, the slots and the popups.
class TurretPlacementScreenTest : public ::testing::Test {
protected:
    // Static state is cleared and the assets are loaded first, then the scene is built, and last
    // the UI routine is started and stepped until it reports ready. A test body therefore finds
    // the placement window present and its start-up finished.
    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        LocalizationManager::Refresh();
        UISprites::Load();
        TurretInfo::ClearCacheForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        // The engine is handed the fixture's own input system by reference, which is why TearDown
        // takes it out again before destroying the engine.
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            engine::SceneObject& managers = scene.CreateObject("Managers");
            m_Mission = &managers.AddComponent<MissionManager>();
            // The shared manager references are filled in before the canvases and the slot placer
            // are built, so code run by those builders can already reach them.
            Managers::MissionManager = m_Mission;
            m_Wallet = &managers.AddComponent<TestWallet>();
            Managers::Wallet = m_Wallet;
            m_UI = &managers.CreateChild("UIManager").AddComponent<UIManager>();
            Managers::UIManager = m_UI;
            BuildPopupCanvas(scene);
            BuildTurretPlacementCanvas(scene);
            // The first slot keeps its default settings; the second gets id 1 and stands at x 6,
            // apart from it.
            std::array<TurretSlotSettings, 2> slots{};
            slots[1].slotId = 1;
            slots[1].position = {6.0f, 0.0f, 0.0f};
            m_Placer = &TurretSlotFactory::BuildPlacer(scene.CreateObject("Base"), slots);
        });
        m_UI->m_StartingCanvas = m_Engine->FindObjectOfType<UITurretPlacementCanvas>();
        m_UI->StartRoutine(m_UI->Init());
        // Initialisation spans several frames. The loop ends as soon as the UI is ready and after
        // 10 frames at the latest, so a start-up that never finishes fails the assertion below
        // instead of hanging the run.
        for (int frame = 0; frame < 10 && !m_UI->IsReady(); ++frame) {
            m_Engine->Step(FRAME);
        }
        ASSERT_TRUE(m_UI->IsReady());
        Steps(2);
        m_Window = m_Engine->FindObjectOfType<UITurretPlacementWindow>();
        ASSERT_NE(m_Window, nullptr);
        // These are plain pointers to slots that live in the engine's scene, so they are valid
        // only until TearDown resets the engine.
        m_Slots = {m_Placer->m_TurretSlots[0].Get(), m_Placer->m_TurretSlots[1].Get()};
    }
    // Undoes the process-wide state that SetUp and the tests touch. The engine goes first, while
    // the manager references are still set, so components destroyed with it can still look them
    // up; afterwards the references are cleared so that the next test cannot reach dead objects.
    void TearDown() override {
        m_Engine->RemoveSystem(m_Input);
        m_Engine.reset();
        Managers::MissionManager.Reset();
        Managers::Wallet.Reset();
        Managers::UIManager.Reset();
        Managers::PlayState.Reset();
        TurretInfo::ClearCacheForTesting();
        engine::Input::Reset();
        engine::Screen::Reset();
        // The time scale belongs to the process, not to the engine instance, so a value left
        // behind would change how the next test's frames pass.
        engine::Time::SetTimeScale(1.0f);
        EventManager::ResetForTesting();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_Engine->Step(FRAME);
        }
    }
    // Presses through the event system rather than calling the button, then steps one frame so the
    // effects can settle. A failed assertion leaves only this helper, so the calling test goes on
    // and may report further failures after the first.
    void Click(std::string_view name) {
        const engine::Status clicked = Events().ClickByName(name);
        ASSERT_TRUE(clicked.IsOk()) << clicked.Error();
        Steps(1);
    }
    [[nodiscard]] engine::EventSystem& Events() { return m_Engine->GetOrAddSystem<engine::EventSystem>(); }
    // The name may also be a path. Both the purchase and the upgrade display have a panel with a
    // child called Name, and only the path tells them apart.
    [[nodiscard]] engine::SceneObject& Object(std::string_view name) const {
        engine::SceneObject* found = m_Engine->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    [[nodiscard]] engine::Button& ButtonNamed(std::string_view name) const {
        return *Object(name).GetComponent<engine::Button>();
    }
    // Needs both an active object, including its parents, and an interactable button. A false
    // result does not say which of the two is missing, so tests that care check the active state
    // separately.
    [[nodiscard]] bool Pressable(std::string_view name) const {
        const engine::Button& button = ButtonNamed(name);
        return button.GetSceneObject().ActiveInHierarchy() && button.Interactable();
    }
    // Keeps the slider's own order. An item of another type would enter the list as null and still
    // count towards its size.
    [[nodiscard]] std::vector<UIStorePlacableTurretItem*> BoughtItems() const {
        std::vector<UIStorePlacableTurretItem*> items;
        for (UIStoreItemBase* item : m_Window->m_TurretSlider->ActiveItems()) {
            items.push_back(dynamic_cast<UIStorePlacableTurretItem*>(item));
        }
        return items;
    }
    // The id must exist, because the lookup result is dereferenced at once. The reference is
    // mutable since the turret events carry a non-const TurretInfo.
    [[nodiscard]] static TurretInfo& Entry(int id) { return *TurretInfo::Find(id); }
    /// Buys `id` through the store as a player does: item, purchase window, confirmation.
    void Buy(int storeRow) {
        Click("TurretStoreItem" + std::to_string(storeRow));
        Click("PurchaseDisplayAcceptButton");
        Click("PurchasePopupAcceptButton");
    }
    // Announces the slot by event instead of by a pointer hit, so no camera is needed. Sending it
    // twice in a row for the same slot selects and then deselects it.
    void Select(TurretSlot& slot) {
        EventManager::NotifyEvent<TurretSlot&>(TurretEvents::TURRET_SELECTED, slot);
    }
    /// The message of the popup on the object of that name.
    [[nodiscard]] std::string PopupText(std::string_view name) const {
        return Object(name).GetComponent<UIPopupBase>()->m_PopupText->GetText();
    }
    [[nodiscard]] std::string Text(std::string_view name) const {
        return Object(name).GetComponentInChildren<engine::Text>()->GetText();
    }

    test::LogCapture m_Log;
    // Declared before m_Engine and so destroyed after it, which keeps the borrowed system alive
    // for as long as the engine exists.
    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    // The pointers from here down own nothing; the scene inside m_Engine owns the objects they
    // refer to.
    MissionManager* m_Mission = nullptr;
    TestWallet* m_Wallet = nullptr;
    UIManager* m_UI = nullptr;
    TurretPlacer* m_Placer = nullptr;
    UITurretPlacementWindow* m_Window = nullptr;
    std::array<TurretSlot*, 2> m_Slots{};
};

TEST_F(TurretPlacementScreenTest, TheStoreListsTheFirstLevelsCheapestFirstAroundAClearMiddle) {
    EXPECT_TRUE(m_UI->IsCanvasActive(CanvasSignatures::INVENTORY_CANVAS));
    const std::vector<StoreInfo*>& sold = Entry(0).StoreInfos();
    ASSERT_EQ(sold.size(), 4u);
    for (std::size_t row = 0; row < sold.size(); ++row) {
        const auto& item = *Object("TurretStoreItem" + std::to_string(row)).GetComponent<UITurretStoreItem>();
        // Compares addresses, so the row must hold the very entry from the store list and not
        // merely one with equal values.
        ASSERT_EQ(item.Info(), sold[row]) << row;
        EXPECT_EQ(item.Info()->turretLevel, TurretLevel::ONE);
        EXPECT_EQ(Text("TurretStoreItem" + std::to_string(row)), sold[row]->Name());
        if (row > 0) {
            // Equal prices are allowed next to each other; only a drop in price from one row to
            // the next fails.
            EXPECT_LE(sold[row - 1]->Cost(), sold[row]->Cost());
        }
    }
    // Four entries fill rows 0 to 3, so row 4 is the first that must not exist.
    EXPECT_EQ(m_Engine->Find("TurretStoreItem4"), nullptr) << "the list is only as long as the store";
    EXPECT_FALSE(Pressable("TurretUpgradeButton"));
    EXPECT_FALSE(Pressable("TurretSellButton"));
    EXPECT_TRUE(BoughtItems().empty());
    for (const char* name :
         {"TurretUpgradeButton", "TurretSellButton", "TurretPlacementBackButton", "TurretStoreItem0"}) {
        EXPECT_GE(engine::RectTransform::Of(Object(name)).ScreenRect().Height, 48.0f) << name;
    }
    // The paused camera shows the slots in the middle: taps there reach the battlefield.
    for (const float x : {0.3f, 0.5f, 0.62f}) {
        // With the x values above this gives nine points on the 1280 by 720 screen, from 384 to
        // 793.6 across and from 252 to 468 in height.
        for (const float y : {0.35f, 0.5f, 0.65f}) {
            EXPECT_FALSE(Events().IsPointerOverUI({1280.0f * x, 720.0f * y})) << x << ", " << y;
        }
    }
}

TEST_F(TurretPlacementScreenTest, ThePurchaseButtonShowsThePriceAndIsPressableOnlyWithTheMoney) {
    // The front entry is the cheapest because the list is sorted by cost. The cast reaches the
    // cost and turretName fields directly.
    const TurretInfo& cheapest = *static_cast<TurretInfo*>(Entry(0).StoreInfos().front());
    struct Case {
        int money;
        bool pressable;
    };
    // The cases close in on the limit: for a price of 100 they would be 0, 99 and 100, and only
    // the last may press the button. Each pass opens the window again after the money is set and
    // cancels it at the end, so no state carries over.
    for (const Case& c : {Case{0, false}, Case{cheapest.cost - 1, false}, Case{cheapest.cost, true}}) {
        m_Wallet->money = c.money;
        Click("TurretStoreItem0");
        EXPECT_TRUE(Object("PurchaseDisplay").GetComponent<UIPurchaseDisplay>()->IsOpen()) << c.money;
        EXPECT_TRUE(Object("PurchaseDisplayAcceptButton").ActiveInHierarchy())
            << "shown even when unaffordable";
        EXPECT_EQ(Pressable("PurchaseDisplayAcceptButton"), c.pressable) << c.money;
        EXPECT_EQ(Text("PurchaseDisplayAcceptButton"), std::to_string(cheapest.cost));
        EXPECT_EQ(Text("TurretPlacementCanvas/PurchaseDisplay/PurchaseDisplayPanel/Name"),
                  cheapest.turretName);
        Click("PurchaseDisplayCancelButton");
        EXPECT_FALSE(Object("PurchaseDisplay").GetComponent<UIPurchaseDisplay>()->IsOpen());
    }
}

TEST_F(TurretPlacementScreenTest, AConfirmedPurchaseIsAnnouncedAndTheTurretWaitsInTheSliderToBeDragged) {
    // Collects the events in order of arrival. It is declared before the subscriptions that write
    // to it, so they are gone before it is destroyed.
    std::vector<std::string> journal;
    const auto note = [&journal](std::string_view event) {
        // The callback keeps the string_view itself and not a copy of the text, so the event name
        // must outlive the subscription.
        return EventManager::Subscribe(event, [&journal, event] { journal.emplace_back(event); });
    };
    EventSubscriptions<2> plain{note(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE), note(UIEvents::UI_DRAG_END)};
    EventSubscription purchased =
        EventManager::Subscribe<TurretInfo&>(TurretEvents::TURRET_PURCHASED, [&journal](TurretInfo& info) {
            journal.push_back("TURRET_PURCHASED " + info.turretName);
        });
    EventSubscription transition = EventManager::Subscribe<std::string>(
        UIEvents::UI_WINDOW_TRANSITION,
        [&journal](const std::string& window) { journal.push_back("UI_WINDOW_TRANSITION " + window); });
    // Index 1 here and row 1 in the click below name the same entry, so they have to be changed
    // together.
    const TurretInfo& bought = *static_cast<TurretInfo*>(Entry(0).StoreInfos()[1]);
    m_Wallet->money = 100000;

    Click("TurretStoreItem1");
    Click("PurchaseDisplayAcceptButton");
    EXPECT_TRUE(journal.empty()) << "nothing is bought before the confirmation";
    EXPECT_NE(PopupText("PurchasePopup").find(bought.turretName), std::string::npos);
    Click("PurchasePopupAcceptButton");
    // The whole sequence is compared, so order matters as well as content: the turret is announced
    // first, then the completed purchase, and the window transition comes last. An extra or
    // repeated event would fail too.
    EXPECT_EQ(journal, (std::vector<std::string>{"TURRET_PURCHASED " + bought.turretName,
                                                 "UI_TRIGGER_PURCHASE_COMPLETE",
                                                 "UI_WINDOW_TRANSITION TURRET_PLACEMENT_WINDOW"}));
    EXPECT_FALSE(Object("PurchaseDisplay").GetComponent<UIPurchaseDisplay>()->IsOpen());
    ASSERT_EQ(BoughtItems().size(), 1u);
    EXPECT_EQ(BoughtItems()[0]->Info(), &bought);
    EXPECT_TRUE(m_UI->TransitionStack().Empty()) << "the placement window refreshed in place";

    // A drag carries the turret, not the slider: begin with the entry, steps, end.
    std::vector<TurretInfo*> begun;
    int steps = 0;
    EventSubscription begin = EventManager::Subscribe<TurretInfo&>(
        UIEvents::UI_DRAG_BEGIN, [&begun](TurretInfo& info) { begun.push_back(&info); });
    EventSubscription drag = EventManager::Subscribe(UIEvents::UI_DRAG, [&steps] { ++steps; });
    engine::ScrollRect& scroll = *Object("TurretPlacementCanvas/TurretPlacementWindow/BoughtTurrets/Viewport")
                                      .GetComponent<engine::ScrollRect>();
    // Remembered before the touch starts, so the end of the test can tell a dragged turret from a
    // scrolled list.
    const engine::Vec2 contentAt = scroll.Content()->AnchoredPosition();
    (void)Events().IsPointerOverUI({0.0f, 0.0f}); // lays the screen out, as a pointer would
    const engine::Rect tile = engine::RectTransform::Of(BoughtItems()[0]->GetSceneObject()).ScreenRect();
    // Starts in the middle of the tile: a tile at x 100 with width 60 is touched at x 130.
    engine::Vec2 finger{tile.X + tile.Width * 0.5f, tile.Y + tile.Height * 0.5f};
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, finger.x, finger.y);
    // Each touch phase gets a frame of its own, so the input system sees the press, the moves and
    // the release one after another.
    Steps(1);
    for (int i = 0; i < 6; ++i) {
        // Six moves of 15 by 40 carry the finger 90 across and 240 in y, so the movement is mainly
        // vertical.
        finger += engine::Vec2(15.0f, 40.0f);
        engine::Input::InjectTouch(1, engine::TouchPhase::Moved, finger.x, finger.y);
        Steps(1);
    }
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, finger.x, finger.y);
    Steps(2);
    // Exactly one drag may begin, and it must carry the purchased entry itself. The const_cast
    // only matches the pointer type of the list; nothing is written through it.
    EXPECT_EQ(begun, (std::vector<TurretInfo*>{const_cast<TurretInfo*>(&bought)}));
    // Six moves are sent and five reports are enough, which leaves room for one move that produces
    // no drag event.
    EXPECT_GE(steps, 5);
    EXPECT_EQ(journal.back(), std::string(UIEvents::UI_DRAG_END));
    EXPECT_EQ(scroll.Content()->AnchoredPosition(), contentAt) << "the slider did not scroll";
}

TEST_F(TurretPlacementScreenTest, TappingTheSelectedSlotAgainDeselectsItAndADragClearsTheSelection) {
    // Puts a turret in the slot directly, without the store or money. The second slot stays empty,
    // which gives the contrast needed further down.
    m_Slots[0]->PlaceTurret(Entry(0));
    Select(*m_Slots[0]);
    EXPECT_EQ(m_Window->SelectedTurret(), m_Slots[0]);
    EXPECT_TRUE(m_Slots[0]->IsSelected());
    EXPECT_TRUE(Pressable("TurretUpgradeButton"));
    EXPECT_TRUE(Pressable("TurretSellButton"));

    Select(*m_Slots[1]);
    EXPECT_EQ(m_Window->SelectedTurret(), m_Slots[1]);
    EXPECT_FALSE(m_Slots[0]->IsSelected()) << "the previous slot is let go";
    EXPECT_FALSE(Pressable("TurretUpgradeButton")) << "an empty slot offers nothing";
    EXPECT_FALSE(Pressable("TurretSellButton"));

    // The second slot is selected at this point, so the first call selects this slot afresh and
    // only the next one toggles it off.
    Select(*m_Slots[0]);
    Select(*m_Slots[0]);
    EXPECT_EQ(m_Window->SelectedTurret(), nullptr);
    EXPECT_FALSE(m_Slots[0]->IsSelected());
    EXPECT_FALSE(Pressable("TurretUpgradeButton"));
    EXPECT_FALSE(Pressable("TurretSellButton"));

    Select(*m_Slots[0]);
    ASSERT_TRUE(Pressable("TurretSellButton"));
    // The drag is announced by event alone, with no touch behind it. The selected slot still has
    // its turret, so the buttons go off because of the drag and not because the slot is empty.
    EventManager::NotifyEvent<TurretInfo&>(UIEvents::UI_DRAG_BEGIN, Entry(1));
    EXPECT_FALSE(Pressable("TurretUpgradeButton"));
    EXPECT_FALSE(Pressable("TurretSellButton"));
    EventManager::NotifyEvent(UIEvents::UI_DRAG_END);
    EXPECT_EQ(m_Window->SelectedTurret(), nullptr) << "the drag ended with no selection to restore";
    EXPECT_FALSE(Pressable("TurretUpgradeButton"));
    EXPECT_FALSE(Pressable("TurretSellButton"));
}

TEST_F(TurretPlacementScreenTest, ASelectedSlotOpensItsOwnMenuBesideItWhoseOptionsActAsTheButtons) {
    // A paused view straight down on the two slots, as the pause camera makes them tappable.
    engine::SceneObject& view = m_Engine->CreateObject("PausedView");
    view.GetTransform().SetPosition({3.0f, 25.0f, 0.0f});
    view.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    view.AddComponent<engine::Camera>();
    // Uses the mask that PauseCamera itself declares, so this view picks out the same objects for
    // taps.
    view.AddComponent<engine::PhysicsRaycaster>().SetEventMask(PauseCamera::TAP_MASK);
    Steps(1);
    ASSERT_NE(m_Window->m_SlotOptions.Get(), nullptr);
    engine::SceneObject& menu = m_Window->m_SlotOptions->GetSceneObject();
    EXPECT_FALSE(menu.ActiveSelf()) << "no slot chosen";

    m_Slots[0]->PlaceTurret(Entry(0));
    Select(*m_Slots[0]);
    // Gives the menu half a second of frames to appear and take its place before its position is
    // measured.
    Steps(30);
    ASSERT_TRUE(menu.ActiveSelf());
    EXPECT_TRUE(Pressable("SlotUpgradeOption"));
    EXPECT_TRUE(Pressable("SlotSellOption"));
    // Just above the slot's point on the screen.
    const auto tap = engine::PhysicsRaycaster::TapPointOf(m_Slots[0]->GetSceneObject());
    // The result may be empty, and even a present one may be marked as not shown, so both are
    // checked before its coordinates are used.
    ASSERT_TRUE(tap && tap->Shown);
    const engine::Vec3 slotPoint = tap->ScreenPoint;
    const engine::Rect menuRect = engine::RectTransform::Of(menu).ScreenRect();
    // Compares the menu's horizontal centre with the slot's point and allows one unit of
    // difference: a menu at x 600 that is 80 wide has its centre at 640.
    EXPECT_NEAR(menuRect.X + menuRect.Width * 0.5f, slotPoint.x, 1.0f);
    EXPECT_GT(menuRect.Y, slotPoint.y) << "above it, bottom-left origin";

    Select(*m_Slots[1]);
    // The menu may take some frames to go away, so a full second passes before it is expected to
    // be inactive.
    Steps(60);
    EXPECT_FALSE(menu.ActiveSelf()) << "an empty slot offers nothing";

    Select(*m_Slots[0]);
    Steps(30);
    // The slot's own option leads to the same confirmation popup as the sell button, so the sale
    // still has to be accepted.
    Click("SlotSellOption");
    Click("ConfirmationPopupAcceptButton");
    EXPECT_TRUE(m_Slots[0]->IsAvailable()) << "sold through the slot's menu";
    EXPECT_EQ(m_Window->SelectedTurret(), nullptr);
    Steps(60);
    EXPECT_FALSE(menu.ActiveSelf()) << "the sale lets the slot go";
}

TEST_F(TurretPlacementScreenTest, UpgradingThroughEveryLevelChargesThroughTheWindowAndEndsWithTheButtonOff) {
    // One amount serves all the upgrades below, because the test wallet is never charged.
    m_Wallet->money = 1000000;
    m_Slots[0]->PlaceTurret(Entry(0));
    Select(*m_Slots[0]);
    std::vector<int> upgradedFrom;
    // The event hands over the turret as it was before the upgrade, so the recorded id belongs to
    // the level being left, not the one reached.
    EventSubscription upgraded = EventManager::Subscribe<TurretBase&>(
        TurretEvents::TURRET_UPGRADED,
        [&upgradedFrom](TurretBase& turret) { upgradedFrom.push_back(turret.Data().Data().turretID); });

    // Follows the upgrade links until an entry has no next level, so each pass performs one real
    // upgrade through the window and the popup.
    for (const TurretInfo* level = &Entry(0); level->upgradeTargetInfo != nullptr;
         level = level->upgradeTargetInfo) {
        const TurretInfo& next = *level->upgradeTargetInfo;
        SCOPED_TRACE(next.turretName);
        ASSERT_TRUE(Pressable("TurretUpgradeButton"));
        Click("TurretUpgradeButton");
        // The upgrade window shows the next level, its price and the gain in every statistic.
        EXPECT_EQ(Text("TurretPlacementCanvas/UpgradeDisplay/UpgradeDisplayPanel/Name"), next.turretName);
        EXPECT_EQ(Text("UpgradeDisplayAcceptButton"), std::to_string(next.cost));
        // The expected text comes from the bar's own formatter, fed with the current and the next
        // damage, so the check covers which values are shown and not how they are written.
        EXPECT_EQ(Text("TurretPlacementCanvas/UpgradeDisplay/UpgradeDisplayPanel/Row0/Bar"),
                  UIDynamicFillBarWithText::ValueText(static_cast<float>(level->damage),
                                                      static_cast<float>(next.damage)));
        Click("UpgradeDisplayAcceptButton");
        EXPECT_NE(PopupText("PurchasePopup").find(next.turretName), std::string::npos)
            << "asks prompt.upgrade";
        Click("PurchasePopupAcceptButton");
        EXPECT_FALSE(Object("UpgradeDisplay").GetComponent<UIUpgradeDisplay>()->IsOpen());
        EXPECT_EQ(upgradedFrom.back(), level->turretID);
        EXPECT_EQ(m_Slots[0]->PlacedTurret()->Data().Data().turretID, next.turretID);
        // The selection has to survive the change of turret, since the next pass presses the
        // upgrade button without selecting the slot again.
        EXPECT_EQ(m_Window->SelectedTurret(), m_Slots[0]);
    }
    // Four links followed means a chain of five levels, counting the one that was placed at the
    // start.
    EXPECT_EQ(upgradedFrom.size(), 4u);
    EXPECT_FALSE(Pressable("TurretUpgradeButton")) << "the last level has no next one";
    EXPECT_TRUE(Pressable("TurretSellButton"));
}

TEST_F(TurretPlacementScreenTest, TheUpgradeWindowAcceptsOnlyWithTheMoneyAndASaleAsksWithTheSellPrice) {
    m_Slots[0]->PlaceTurret(Entry(0));
    Select(*m_Slots[0]);
    const TurretInfo& next = *Entry(0).upgradeTargetInfo;
    // One short of the price: the upgrade window still opens, and only its accept button is held
    // back.
    m_Wallet->money = next.cost - 1;
    Click("TurretUpgradeButton");
    EXPECT_TRUE(Object("UpgradeDisplay").GetComponent<UIUpgradeDisplay>()->IsOpen());
    EXPECT_FALSE(Pressable("UpgradeDisplayAcceptButton"));
    // Cancelling keeps the slot selected, which the sale below depends on.
    Click("UpgradeDisplayCancelButton");

    int sold = 0;
    EventSubscription sale =
        EventManager::Subscribe<TurretBase&>(TurretEvents::TURRET_SOLD, [&sold](TurretBase&) { ++sold; });
    Click("TurretSellButton");
    // Builds the expected prompt from the localised template, so the check does not depend on the
    // wording. A template such as "Sell {NAME} for {VALUE}?" with a sell price of 50 would end in
    // "for 50?".
    std::string prompt = LocalizationManager::GetValue("prompt.sell");
    LocalizationManager::ReplaceAll(prompt, "{NAME}", Entry(0).turretName);
    LocalizationManager::ReplaceAll(prompt, "{VALUE}", std::to_string(Entry(0).sellPrice));
    EXPECT_EQ(PopupText("ConfirmationPopup"), prompt);
    Click("ConfirmationPopupAcceptButton");
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(m_Window->SelectedTurret(), nullptr);
    EXPECT_FALSE(Pressable("TurretSellButton"));
    EXPECT_FALSE(Pressable("TurretUpgradeButton"));
}

TEST_F(TurretPlacementScreenTest, OpeningTheWindowLetsTheSelectionGoAndTheBoughtTurretsShow) {
    m_Slots[0]->PlaceTurret(Entry(0));
    Select(*m_Slots[0]);
    // The purchases are announced directly, without the store, and the transition event then makes
    // the window refresh as it does after a real purchase.
    EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, Entry(2));
    EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, Entry(0));
    EventManager::NotifyEvent<std::string>(UIEvents::UI_WINDOW_TRANSITION,
                                           std::string(WindowSignatures::TURRET_PLACEMENT_WINDOW));
    EXPECT_EQ(m_Window->SelectedTurret(), nullptr);
    EXPECT_FALSE(m_Slots[0]->IsSelected());
    EXPECT_FALSE(Pressable("TurretSellButton"));
    const std::vector<UIStorePlacableTurretItem*> items = BoughtItems();
    ASSERT_EQ(items.size(), 2u);
    // Entry 2 was bought before entry 0, so the slider must keep the order of purchase and not
    // sort by id.
    EXPECT_EQ(items[0]->Info(), &Entry(2));
    EXPECT_EQ(items[1]->Info(), &Entry(0));

    // Placing one takes it off the slider.
    m_Slots[1]->PlaceTurret(Entry(2));
    ASSERT_EQ(BoughtItems().size(), 1u);
    EXPECT_EQ(BoughtItems()[0]->Info(), &Entry(0));
}

// Builds the menu alone, without canvases or managers, and gives it three buttons but only two
// callbacks, so the last button has nothing to do.
TEST(UIObjectActionOptionsTest, WiresOneOptionPerCallbackAndHidesTheRest) {
    engine::Engine engine;
    UIObjectActionOptions* menu = nullptr;
    std::vector<engine::Button*> buttons;
    engine.BuildRootScene([&](engine::Scene& scene) {
        engine::SceneObject& object = scene.CreateObject("Options");
        menu = &object.AddComponent<UIObjectActionOptions>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& option = object.CreateChild("Option" + std::to_string(i));
            buttons.push_back(&option.AddComponent<engine::Button>());
            // Buttons and texts are matched by position, so both lists must grow together in the
            // same order.
            menu->m_Options.emplace_back(buttons.back());
            menu->m_OptionTexts.emplace_back(&option.AddComponent<engine::Text>());
        }
    });
    int upgraded = 0;
    int sold = 0;
    // The three lists run in parallel: option 0 is "Upgrade" and shown but not pressable, option 1
    // is "Sell" and pressable, and option 2 has no entry and is hidden.
    menu->Init({[&upgraded] { ++upgraded; }, [&sold] { ++sold; }}, {"Upgrade", "Sell"}, {false, true});
    EXPECT_TRUE(buttons[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(buttons[0]->Interactable());
    EXPECT_TRUE(buttons[1]->Interactable());
    EXPECT_FALSE(buttons[2]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(menu->m_OptionTexts[1]->GetText(), "Sell");
    // The option's text also serves as the label of its click listener, and the exact list shows
    // that just one listener was added.
    EXPECT_EQ(buttons[1]->OnClick().Labels(), (std::vector<std::string>{"Sell"}));
    EXPECT_TRUE(buttons[1]->Press());
    EXPECT_EQ(sold, 1);

    // Only swaps which options can be pressed. The flags cover the two wired options, and the
    // callbacks given to Init are not passed again.
    menu->UpdateStatus({true, false});
    EXPECT_TRUE(buttons[0]->Interactable());
    EXPECT_FALSE(buttons[1]->Interactable());
    EXPECT_FALSE(buttons[2]->GetSceneObject().ActiveSelf()) << "an unwired option stays away";
    // Making an option pressable must not run its callback; only the sell option was ever pressed.
    EXPECT_EQ(upgraded, 0);
}


/// A stage is played or not, as the pause screen asks.
class TestPlay final : public engine::Component, public PlayState {
public:
    // The one answer the test varies; the other queries below return fixed values that stand for
    // an unpaused game with no stage to show.
    bool inGame = false;
    [[nodiscard]] bool InGame() const override { return inGame; }
    [[nodiscard]] bool IsPaused() const override { return false; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override { return std::nullopt; }
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override { return std::nullopt; }
};

TEST(PauseTurretsButtonTest, IsShownOnlyWhileAStageIsPlayedAndLeadsToThePlacement) {
    // There is no fixture here, so the test clears the shared event state itself, at the start and
    // again at the end.
    EventManager::ResetForTesting();
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    UISprites::Load();
    engine::Engine engine;
    UIArmoryCanvas* armory = nullptr;
    TestPlay* play = nullptr;
    engine.BuildRootScene([&](engine::Scene& scene) {
        play = &scene.CreateObject("Mission").AddComponent<TestPlay>();
        BuildArmoryCanvas(scene);
    });
    // Set after the canvas is built but before it is first opened, because opening is when the
    // button's visibility is decided.
    Managers::PlayState = play;
    armory = engine.FindObjectOfType<UIArmoryCanvas>();
    ASSERT_NE(armory, nullptr);
    engine::SceneObject& button = *armory->m_TurretPlacementWindowTransition.Get();
    EXPECT_EQ(button.Name(), "PauseTurretsButton");
    EXPECT_EQ(button.GetComponent<engine::Button>()->OnClick().Labels(),
              (std::vector<std::string>{"UI_CANVAS_TRANSITION INVENTORY_CANVAS"}));
    // The last false follows a true, so the button must also be hidden again and not just start
    // out hidden. The canvas is opened each time without a close in between.
    for (const bool inGame : {false, true, false}) {
        play->inGame = inGame;
        armory->Open();
        EXPECT_EQ(button.ActiveSelf(), inGame) << inGame;
    }
    // Cleared while the engine is still alive, so the shared reference never points at a component
    // that is already destroyed.
    Managers::PlayState.Reset();
    EventManager::ResetForTesting();
}

} // namespace
} // namespace bulwark
