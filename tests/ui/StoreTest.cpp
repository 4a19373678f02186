// The in-window stores: how the two kinds of store switch their tabs, and the weapon tab of the
// placement screen as a player meets it: its rows and their colours, the purchase window for
// weapons bought with coins, with adverts or with both, and equipping an owned one. The economy
// and the inventory are the game's own over its weapon catalogue; adverts come from a stand-in
// service that answers as each test says.

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "economy/InventoryManager.h"
#include "mission/MissionManager.h"
#include "scenes/PopupCanvasBuilder.h"
#include "scenes/TurretPlacementCanvasBuilder.h"
#include "services/AdService.h"
#include "store/AdBasedPurchase.h"
#include "store/PurchaseMethod.h"
#include "turrets/TurretInfo.h"
#include "ui/UIDisplayWindowController.h"
#include "ui/UIDynamicStore.h"
#include "ui/UIManager.h"
#include "ui/UIPurchaseDisplay.h"
#include "ui/UISprites.h"
#include "ui/UIStaticStore.h"
#include "ui/UIStoreSliderBase.h"
#include "ui/UITheme.h"
#include "ui/UITurretPlacementCanvas.h"
#include "ui/UIWeaponStoreItem.h"
#include "ui/UIWindowOption.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAttachment.h"
#include "weapons/WeaponInfo.h"

#include "WidgetFixture.h"
#include "core/LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bulwark {
namespace {

// ---- tab switching ------------------------------------------------------------------------------

/// A tab's list that only counts what the store asks of it.
class CountingSlider final : public UIStoreSliderBase {
public:
    // Both counters grow by one per call, so a test reads how often the store filled or refreshed
    // this tab. They count from the slider's creation and are not reset between steps, which makes
    // each expected value a running total.
    int inits = 0;
    int refreshes = 0;
    void Init() override { ++inits; }
    void Refresh() override { ++refreshes; }
};

// Fixture for the tab tests. It assembles a store by hand around counting sliders, so what is
// tested is the switching itself and not the rows of a real list.
class StoreTabsTest : public test::WidgetFixture {
protected:
    // The screen size is global and has to stand before a store is built, because a store compares
    // its device class with the screen. The destructor puts it back for the next test.
    StoreTabsTest() { EXPECT_TRUE(engine::Screen::SetSize(1280, 720).IsOk()); }
    ~StoreTabsTest() override { engine::Screen::Reset(); }

    /// A store of kind `Store` with a turret and a weapon tab, each a slider on a canvas of its own.
    template <typename Store>
    Store& BuildStore(bool forTablet) {
        // Carries the store out of the build callback, whose parameters are gone once Build
        // returns. The component itself lives on in the scene.
        Store* made = nullptr;
        Build([&](engine::SceneObject& canvas) {
            engine::SceneObject& panel = canvas.CreateChild("Store");
            auto& store = panel.AddComponent<Store>();
            // Set before Init runs, since this flag decides whether the store takes part at all.
            store.m_IsForTablet = forTablet;
            // The enum value is used directly as the array index, and the object names assume that
            // WEAPON is 0. A new tab type would need its own names here as well as an entry in
            // this list.
            for (const UIStoreItemType type : {UIStoreItemType::WEAPON, UIStoreItemType::TURRET}) {
                const auto index = static_cast<std::size_t>(type);
                engine::SceneObject& tab = panel.CreateChild(index == 0 ? "WeaponTab" : "TurretTab");
                tab.AddComponent<engine::Image>();
                tab.AddComponent<engine::Button>();
                auto& option = tab.AddComponent<UIWindowOption>();
                // No canvas builder runs here, so the links it would make are set by hand: the
                // option's type, the image it paints, and the store's entry for it.
                option.m_WindowType = type;
                option.m_Background = tab.GetComponent<engine::Image>();
                store.m_AvailableOptions[index] = &option;
                engine::SceneObject& list = panel.CreateChild(index == 0 ? "WeaponList" : "TurretList");
                // The list gets its own canvas so that it can be hidden in two ways, by disabling
                // the canvas or by deactivating the object. The two kinds of store differ in
                // exactly this.
                list.AddComponent<engine::Canvas>();
                m_Sliders[index] = &list.AddComponent<CountingSlider>();
                store.m_AvailableSliders[index] = m_Sliders[index];
            }
            // The default is the turret tab although the weapon tab is created first and has index
            // 0, so a store that simply opened its first tab would fail the tests.
            store.m_DefaultOption = store.m_AvailableOptions[static_cast<std::size_t>(UIStoreItemType::TURRET)];
            made = &store;
        });
        // Init is a routine, so it is started on the store and a frame is stepped before the
        // caller looks at the result.
        made->StartRoutine(made->Init());
        Steps(1);
        return *made;
    }
    [[nodiscard]] CountingSlider& Slider(UIStoreItemType type) const {
        return *m_Sliders[static_cast<std::size_t>(type)];
    }
    [[nodiscard]] static UIWindowOption& Option(UIStore& store, UIStoreItemType type) {
        return *store.m_AvailableOptions[static_cast<std::size_t>(type)].Get();
    }
    /// Whether the tab's list shows: its object active and its canvas enabled.
    [[nodiscard]] bool Shown(UIStoreItemType type) const {
        // Checks both ways of hiding, so the same helper serves the static store, which disables
        // the canvas, and the dynamic one, which deactivates the object. A test that cares which
        // way was used looks at the object or the canvas directly.
        const engine::SceneObject& list = Slider(type).GetSceneObject();
        return list.ActiveInHierarchy() && list.GetComponent<engine::Canvas>()->Enabled();
    }
    [[nodiscard]] static bool Painted(UIStore& store, UIStoreItemType type) {
        // Reads the open mark from the colour of the option's background, which is separate from
        // whether the tab's list shows. Both are checked because a switch has to change the two
        // together.
        return Option(store, type).m_Background->Color() == UITheme::TAB_ACTIVE;
    }

    // Pointers to components owned by the scene, filled by BuildStore and indexed by tab type.
    // Slider dereferences them, so BuildStore has to run first.
    std::array<CountingSlider*, UIStore::TAB_COUNT> m_Sliders{};
};

// Follows one static store through its start, a switch, a click on the open tab and the pause
// event. The refresh counts tell a real switch from a request that was ignored.
TEST_F(StoreTabsTest, TheStaticStoreSwitchesCanvasesAndLeavesTheOpenTabAlone) {
    UIStaticStore& store = BuildStore<UIStaticStore>(false);
    EXPECT_EQ(Slider(UIStoreItemType::TURRET).inits, 1);
    EXPECT_EQ(Slider(UIStoreItemType::WEAPON).inits, 1);
    EXPECT_EQ(store.ActiveIndex(), UIStoreItemType::TURRET);
    EXPECT_TRUE(Shown(UIStoreItemType::TURRET));
    EXPECT_FALSE(Shown(UIStoreItemType::WEAPON));
    EXPECT_EQ(Slider(UIStoreItemType::TURRET).refreshes, 0) << "the default tab was open already";

    // Clicks the option and not the store, so the path from the option to the store's switch is
    // covered too.
    Option(store, UIStoreItemType::WEAPON).Click();
    EXPECT_EQ(store.ActiveIndex(), UIStoreItemType::WEAPON);
    EXPECT_EQ(Slider(UIStoreItemType::WEAPON).refreshes, 1);
    EXPECT_TRUE(Shown(UIStoreItemType::WEAPON));
    EXPECT_FALSE(Shown(UIStoreItemType::TURRET));
    EXPECT_TRUE(Slider(UIStoreItemType::TURRET).GetSceneObject().ActiveSelf()) << "hidden by its canvas";
    EXPECT_TRUE(Painted(store, UIStoreItemType::WEAPON));
    EXPECT_FALSE(Painted(store, UIStoreItemType::TURRET)) << "the previous option is un-clicked";

    Option(store, UIStoreItemType::WEAPON).Click();
    EXPECT_EQ(Slider(UIStoreItemType::WEAPON).refreshes, 1) << "re-selecting the open tab does nothing";
    EXPECT_TRUE(Shown(UIStoreItemType::WEAPON));

    // The pause coming up opens the default tab again.
    EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN);
    EXPECT_EQ(store.ActiveIndex(), UIStoreItemType::TURRET);
    // The turret list stood at 0 refreshes after Init because its tab was already open. This
    // return from the weapon tab is its first real switch, hence 1.
    EXPECT_EQ(Slider(UIStoreItemType::TURRET).refreshes, 1);
    EXPECT_TRUE(Shown(UIStoreItemType::TURRET));
    EXPECT_FALSE(Shown(UIStoreItemType::WEAPON));
}

// Same steps as for the static store, with the two differences that matter: the hidden list's
// object is deactivated, and asking for the tab that is already open refreshes it.
TEST_F(StoreTabsTest, TheDynamicStoreSwitchesObjectsAndRefreshesTheOpenTabToo) {
    UIDynamicStore& store = BuildStore<UIDynamicStore>(false);
    EXPECT_EQ(store.ActiveIndex(), UIStoreItemType::TURRET);
    EXPECT_TRUE(Shown(UIStoreItemType::TURRET));
    EXPECT_FALSE(Slider(UIStoreItemType::WEAPON).GetSceneObject().ActiveSelf());
    EXPECT_EQ(Slider(UIStoreItemType::TURRET).refreshes, 1) << "the default tab is refreshed though open";

    Option(store, UIStoreItemType::WEAPON).Click();
    EXPECT_EQ(Slider(UIStoreItemType::WEAPON).refreshes, 1);
    EXPECT_TRUE(Shown(UIStoreItemType::WEAPON));
    EXPECT_FALSE(Slider(UIStoreItemType::TURRET).GetSceneObject().ActiveSelf());
    // Reads the canvas directly, because Shown would be false for either reason and could not tell
    // which way the list was hidden.
    EXPECT_TRUE(Slider(UIStoreItemType::TURRET).GetSceneObject().GetComponent<engine::Canvas>()->Enabled())
        << "its canvas is left as it was";
    EXPECT_FALSE(Painted(store, UIStoreItemType::TURRET));

    Option(store, UIStoreItemType::WEAPON).Click();
    EXPECT_EQ(Slider(UIStoreItemType::WEAPON).refreshes, 2) << "re-selecting the open tab brings it up to date";
    EXPECT_TRUE(Shown(UIStoreItemType::WEAPON));
    EXPECT_TRUE(Painted(store, UIStoreItemType::WEAPON)) << "and it stays marked open";
}

TEST_F(StoreTabsTest, AStoreOfTheOtherDeviceClassIsSwitchedOffAndFillsNothing) {
    UIStaticStore& store = BuildStore<UIStaticStore>(true); // a tablet's store on a 16:9 screen
    EXPECT_FALSE(store.TakesPart());
    EXPECT_FALSE(store.GetSceneObject().ActiveSelf());
    // Calls the store directly and then through the event, the two ways a refresh could still
    // reach a store that is switched off. The zero counts below also cover the Init that
    // BuildStore started.
    store.Refresh();
    EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN);
    for (const UIStoreItemType type : {UIStoreItemType::WEAPON, UIStoreItemType::TURRET}) {
        EXPECT_EQ(Slider(type).inits, 0);
        EXPECT_EQ(Slider(type).refreshes, 0);
    }
}

// ---- the weapon tab of the placement screen -----------------------------------------------------

/// Adverts that end at once as `answer` says.
class FakeAdService final : public engine::Component, public AdService {
public:
    // What the next advert reports. It starts as WATCHED, so a test sets it just when it needs
    // another outcome, and can change it between two clicks.
    AdResult answer = AdResult::WATCHED;
    int shown = 0;
    // Readiness is fixed at true, so the outcome of an advert is the one thing a test varies here.
    [[nodiscard]] bool IsAdReady() const override { return true; }
    // The callback runs before this returns, so the result of an advert is already in place when
    // the click that asked for it has been handled. The counter goes up first, whatever the answer
    // is.
    void ShowRewardedAd(std::string_view /*placement*/, Callback onFinished) override {
        ++shown;
        onFinished(answer);
    }
};

// Fixture that runs the real placement and popup canvases with the real inventory and economy.
// SetUp leaves the weapon tab open and the purchase window closed, and the helpers then act
// through clicks and events much as a player would.
class WeaponStoreTest : public ::testing::Test {
protected:
    // Length of one step in seconds, fixed so that a run does not depend on the speed of the
    // machine.
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        // Subscriptions are global. They are cleared here as well as in TearDown, so that nothing
        // left by an earlier test can answer this one's events.
        EventManager::ResetForTesting();
        // Has to come before the loading below, which reads the game's own assets.
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        LocalizationManager::Refresh();
        UISprites::Load();
        // ForSale writes prices and advert counts into the cached catalogue entries. Without
        // clearing the caches, one test's prices would still be there in the next.
        TurretInfo::ClearCacheForTesting();
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            // The managers are created and published through the static handles before the
            // canvases are built, so code that looks them up while building finds them.
            engine::SceneObject& managers = scene.CreateObject("Managers");
            Managers::MissionManager = &managers.AddComponent<MissionManager>();
            m_Inventory = &managers.AddComponent<InventoryManager>();
            Managers::InventoryManager = m_Inventory;
            m_Economy = &managers.AddComponent<EconomyManager>();
            Managers::EconomyManager = m_Economy;
            m_Ads = &managers.AddComponent<FakeAdService>();
            Managers::AdService = m_Ads;
            m_UI = &managers.CreateChild("UIManager").AddComponent<UIManager>();
            Managers::UIManager = m_UI;
            BuildPopupCanvas(scene);
            BuildTurretPlacementCanvas(scene);
        });
        m_Inventory->StartRoutine(m_Inventory->Init());
        m_Economy->StartRoutine(m_Economy->Init());
        // Steps until both managers are ready, for at most ten frames. The limit turns an Init
        // that does not finish into a failed assertion below instead of an endless loop.
        for (int frame = 0; frame < 10 && !(m_Inventory->IsReady() && m_Economy->IsReady()); ++frame) {
            m_Engine->Step(FRAME);
        }
        ASSERT_TRUE(m_Inventory->IsReady() && m_Economy->IsReady());
        m_Inventory->InitDefault();
        // Set before the UI manager's Init starts, so that it comes up on the placement screen and
        // the tab clicked below is there.
        m_UI->m_StartingCanvas = m_Engine->FindObjectOfType<UITurretPlacementCanvas>();
        m_UI->StartRoutine(m_UI->Init());
        for (int frame = 0; frame < 10 && !m_UI->IsReady(); ++frame) {
            m_Engine->Step(FRAME);
        }
        ASSERT_TRUE(m_UI->IsReady());
        Steps(2);
        // Puts each test on the weapon tab whatever tab the store opens with.
        Click("WeaponStoreTab");
        // Looked up once and kept for the whole test. The window has not been opened at this
        // point; the tests do that through Open.
        m_Display = m_Engine->FindObjectOfType<UIPurchaseDisplay>(true);
        ASSERT_NE(m_Display, nullptr);
    }
    // The input system belongs to the fixture, so it is taken out while the engine still exists.
    // The engine then goes with its scene, and after that the static handles and caches are
    // cleared so that no later test reaches a destroyed manager.
    void TearDown() override {
        m_Engine->RemoveSystem(m_Input);
        m_Engine.reset();
        Managers::MissionManager.Reset();
        Managers::InventoryManager.Reset();
        Managers::EconomyManager.Reset();
        Managers::UIManager.Reset();
        Managers::AdService.Reset();
        // This and the next two handles are not set by SetUp itself, but they are static like the
        // others and are cleared with them.
        Managers::Wallet.Reset();
        Managers::WeaponInventory.Reset();
        Managers::PriceIcons.Reset();
        TurretInfo::ClearCacheForTesting();
        WeaponInfo::ClearCacheForTesting();
        WeaponAttachment::ClearCacheForTesting();
        engine::Screen::Reset();
        // The time scale is global too, so it goes back to normal speed for whatever test runs
        // next.
        engine::Time::SetTimeScale(1.0f);
        EventManager::ResetForTesting();
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_Engine->Step(FRAME);
        }
    }
    // Finds the object by name through the event system and steps a frame so that the effects of
    // the click are in place. The assertion leaves just this helper, so after a failed click the
    // calling test still runs on.
    void Click(std::string_view name) {
        const engine::Status clicked = m_Engine->GetOrAddSystem<engine::EventSystem>().ClickByName(name);
        ASSERT_TRUE(clicked.IsOk()) << clicked.Error();
        Steps(1);
    }
    // Changes the money through the same event the game uses for rewards. The amount is added to
    // what is there, so a test that wants a given total passes the difference.
    void Give(int amount) {
        EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, amount);
        Steps(1);
    }
    /// The weapon tab's rows, in list order.
    [[nodiscard]] std::vector<UIWeaponStoreItem*> Items() const {
        std::vector<UIWeaponStoreItem*> items;
        const engine::SceneObject* list = m_Engine->Find("WeaponStoreList");
        EXPECT_NE(list, nullptr);
        for (UIStoreItemBase* item : list->GetComponent<UIStoreSliderBase>()->ActiveItems()) {
            // A row of another kind would come out as null here. The callers dereference the
            // entries, so they count on the weapon list holding weapon rows alone.
            items.push_back(dynamic_cast<UIWeaponStoreItem*>(item));
        }
        return items;
    }
    // Matches by address and not by id, which works because rows and tests share the catalogue's
    // own WeaponInfo objects.
    [[nodiscard]] UIWeaponStoreItem& ItemOf(const WeaponInfo& info) const {
        for (UIWeaponStoreItem* item : Items()) {
            if (item->Info() == &info) {
                return *item;
            }
        }
        // A missing row is recorded as a failure, and the first row is returned because a
        // reference has to refer to something. The results that follow such a failure mean
        // nothing.
        ADD_FAILURE() << "no row for " << info.Name();
        return *Items().front();
    }
    // Looks the row up afresh on each call, so a test can ask again after an event without holding
    // on to a row.
    [[nodiscard]] engine::Vec4 Color(const WeaponInfo& info) const {
        return ItemOf(info).m_Background->Color();
    }
    /// A weapon for sale with `method`, priced `price` or bought outright by `ads` adverts.
    static WeaponInfo& ForSale(PurchaseMethodType method, int price, int ads) {
        // Reaches the whole store list through weapon 0, which therefore has to exist in the
        // catalogue. The casts below rely on that list holding weapons.
        for (StoreInfo* entry : WeaponInfo::Find(0)->StoreInfos()) {
            auto& info = static_cast<WeaponInfo&>(*entry);
            // Takes the first entry that is not a default weapon, is sold by the wanted method and
            // has neither kind of feature set.
            if (!info.isDefault && info.purchaseMethodType == method && !info.weaponClassFeature &&
                !info.weaponFeature) {
                // Changes the shared catalogue entry itself, so the row, the purchase window and
                // the inventory all meet the same price. InitWithDefault follows once both numbers
                // are in.
                info.price = price;
                info.numberOfAdsNeeded = ads;
                info.InitWithDefault();
                return info;
            }
        }
        ADD_FAILURE() << "the catalogue sells nothing of that kind";
        return *WeaponInfo::Find(0);
    }
    /// Opens the purchase window of `info` from its row (as its button does: the row may be
    /// scrolled out of the list's view).
    void Open(const WeaponInfo& info) {
        ItemOf(info).OnItemClicked();
        Steps(1);
        // Checks the weapon as well as the window, so the clicks that follow cannot quietly act on
        // a window left open for something else.
        ASSERT_TRUE(m_Display->IsOpen());
        ASSERT_EQ(m_Display->ShownInfo(), &info);
    }
    // Tells whether the button is there at all. A button that is there but cannot be pressed is a
    // separate case, which the tests check with Interactable.
    [[nodiscard]] static bool Shown(const engine::Handle<engine::Button>& button) {
        return button->GetSceneObject().ActiveInHierarchy();
    }
    [[nodiscard]] static std::string TextOf(const engine::Handle<engine::Text>& text) { return text->GetText(); }

    // Records the log during the test, so that a test can count the lines a click has written.
    test::LogCapture m_Log;
    // Declared before the engine and so destroyed after it, which keeps it alive as long as the
    // engine may use it.
    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    // This pointer and the ones below refer to components owned by the scene and are not valid
    // after TearDown has reset the engine.
    InventoryManager* m_Inventory = nullptr;
    EconomyManager* m_Economy = nullptr;
    FakeAdService* m_Ads = nullptr;
    UIManager* m_UI = nullptr;
    UIPurchaseDisplay* m_Display = nullptr;
};

TEST_F(WeaponStoreTest, TheWeaponTabListsEveryStoreWeaponAndNoBonusStageOne) {
    // Expected rows in the order in which the catalogue is walked. The comparison below is between
    // whole vectors, so a missing row, an extra one or a changed order each fail it.
    std::vector<StoreInfo*> expected;
    for (const auto& [id, info] : WeaponInfo::dict()) {
        // A class group of COUNT marks a weapon that belongs to no store group; such weapons must
        // have no row.
        if (info->weaponClassGroup != WeaponClassGroup::COUNT) {
            expected.push_back(info);
        }
    }
    // Makes sure the filter has something to leave out. If each weapon had a group, the test would
    // pass without showing that the others are kept off the list.
    ASSERT_LT(expected.size(), WeaponInfo::dict().size()) << "the catalogue has bonus-stage weapons to leave out";
    std::vector<StoreInfo*> listed;
    for (const UIWeaponStoreItem* item : Items()) {
        listed.push_back(item->Info());
    }
    EXPECT_EQ(listed, expected);
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const engine::SceneObject* item = m_Engine->Find("WeaponStoreItem" + std::to_string(row));
        ASSERT_NE(item, nullptr) << row;
        EXPECT_EQ(item->Find("Name")->GetComponent<engine::Text>()->GetText(), expected[row]->Name());
    }
    // Checks what the row's button is wired to by its label. The other tests call OnItemClicked
    // directly and would not notice a button that is not connected.
    EXPECT_EQ(Items().front()->GetSceneObject().GetComponent<engine::Button>()->OnClick().Labels(),
              std::vector<std::string>{std::string(UIEvents::UI_TRIGGER_PURCHASE)});
    // Looks at the canvas alone, since that is how this screen's store hides the list of a closed
    // tab.
    const auto listShown = [this](std::string_view list) {
        return m_Engine->Find(list)->GetComponent<engine::Canvas>()->Enabled();
    };
    EXPECT_TRUE(listShown("WeaponStoreList"));
    EXPECT_FALSE(listShown("TurretStoreList"));
    Click("TurretStoreTab");
    EXPECT_FALSE(listShown("WeaponStoreList"));
    EXPECT_TRUE(listShown("TurretStoreList"));
}

TEST_F(WeaponStoreTest, RowsAreGreenEquippedLightOwnedAndGreyOtherwiseAfterEachWeaponEvent) {
    const int equipped = m_Inventory->CurrentWeaponId();
    ASSERT_GE(equipped, 0);
    WeaponInfo& first = *WeaponInfo::Find(equipped);
    // The price and the advert count play no part in this test, because the purchase is announced
    // by an event below and no coins are spent.
    WeaponInfo& bought = ForSale(PurchaseMethodType::COINAD, 100, 4);
    EXPECT_EQ(Color(first), UITheme::STORE_ITEM_EQUIPPED);
    EXPECT_EQ(Color(bought), UITheme::STORE_ITEM_NOT_OWNED);

    // Bought: the inventory adds and equips it before the rows hear of it.
    EventManager::NotifyWeaponPurchaseCompleteEvent(bought, false);
    EXPECT_EQ(Color(bought), UITheme::STORE_ITEM_EQUIPPED);
    EXPECT_EQ(Color(first), UITheme::STORE_ITEM_OWNED);

    // Equipped again, as the player character announces it.
    m_Inventory->Equip(first.ID());
    EXPECT_EQ(Color(first), UITheme::STORE_ITEM_OWNED) << "nothing repaints before an event";
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *m_Inventory->GetWeaponWithID(first.ID()));
    EXPECT_EQ(Color(first), UITheme::STORE_ITEM_EQUIPPED);
    EXPECT_EQ(Color(bought), UITheme::STORE_ITEM_OWNED);

    // Changes the equipped weapon again without an event, so the colours below can be right just
    // when the attachment event also makes the rows repaint.
    m_Inventory->Equip(bought.ID());
    EventManager::NotifyEvent<Weapon&, WeaponAttachmentType>(
        GunEvents::GUN_ATTACHMENT_CHANGE, *m_Inventory->GetWeaponWithID(bought.ID()), WeaponAttachmentType::GRIP);
    EXPECT_EQ(Color(bought), UITheme::STORE_ITEM_EQUIPPED);
    EXPECT_EQ(Color(first), UITheme::STORE_ITEM_OWNED);
}

TEST_F(WeaponStoreTest, ARowAsksForEquipWhenOwnedAndForItsPriceWithTheMoneyOtherwise) {
    // Keeps the data of each purchase request, so the test sees exactly what a row hands to the
    // window.
    auto requests = test::Record<UIDisplayWindowController::DisplayWindowData>(UIEvents::UI_TRIGGER_PURCHASE);
    WeaponInfo& owned = *WeaponInfo::Find(m_Inventory->CurrentWeaponId());
    WeaponInfo& forSale = ForSale(PurchaseMethodType::COINAD, 800, 4);
    struct Case {
        WeaponInfo* info;
        int money;
        std::string text;
        bool enable;
    };
    // The owned weapon can be equipped with no money at all. The other two cases sit on either
    // side of the price: 799 is one short of 800 and disables the button, while exactly 800
    // enables it.
    for (const Case& c : {Case{&owned, 0, UIWeaponStoreItem::EQUIP_TEXT, true}, Case{&forSale, 799, "800", false},
                          Case{&forSale, 800, "800", true}}) {
        SCOPED_TRACE(c.info->Name() + " with " + std::to_string(c.money));
        // Gives the difference to the wanted total, because the money carries over between cases:
        // the last one adds 800 - 799 = 1.
        Give(c.money - m_Economy->CurrentMoney());
        ItemOf(*c.info).OnItemClicked();
        ASSERT_FALSE(requests->values.empty());
        // The requests of earlier cases stay in the record, so the newest one is at the back.
        const UIDisplayWindowController::DisplayWindowData& request = requests->values.back();
        EXPECT_EQ(request.info, c.info);
        EXPECT_EQ(request.buttonText, c.text);
        EXPECT_EQ(request.enable, c.enable);
        EXPECT_GE(m_Log.Count("Querying weapon with " + std::to_string(c.info->ID())), 1u);
    }
}

TEST_F(WeaponStoreTest, ACoinWeaponIsBoughtThroughTheConfirmationAndTheWindowCloses) {
    WeaponInfo& rifle = ForSale(PurchaseMethodType::COINAD, 1000, 4);
    Give(999);
    Open(rifle);
    EXPECT_EQ(TextOf(m_Display->m_FirstOptionButtonText), "1000");
    EXPECT_FALSE(m_Display->m_FirstOptionButton->Interactable()) << "999 does not cover 1000";
    EXPECT_TRUE(Shown(m_Display->m_SecondOptionButton));
    EXPECT_EQ(TextOf(m_Display->m_SecondOptionButtonText), "4");
    // Closes the window without buying. It is opened again after the money has changed, so that
    // its button is set for the new total.
    Click("PurchaseDisplayCancelButton");

    Give(1);
    // Holds the cost of each purchase as it is announced, so both the amount and the number of
    // purchases can be compared at once.
    std::vector<int> charged;
    EventSubscription purchases = EventManager::Subscribe<WeaponInfo&, bool>(
        GunEvents::GUN_PURCHASED, [&charged](WeaponInfo& info, bool gift) {
            EXPECT_FALSE(gift);
            charged.push_back(info.Cost());
        });
    Open(rifle);
    ASSERT_TRUE(m_Display->m_FirstOptionButton->Interactable());
    // Accepting in the window just leads to the confirmation popup. The purchase happens with the
    // second click, on the popup's own button.
    Click("PurchaseDisplayAcceptButton");
    EXPECT_TRUE(charged.empty()) << "nothing is bought before the confirmation";
    Click("PurchasePopupAcceptButton");
    EXPECT_EQ(charged, std::vector<int>{1000});
    EXPECT_FALSE(m_Display->IsOpen());
    EXPECT_TRUE(m_Inventory->HasWeapon(rifle.ID()));
    // 999 and 1 were given and 1000 was paid, so nothing is left.
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
    EXPECT_EQ(Color(rifle), UITheme::STORE_ITEM_EQUIPPED);
}

TEST_F(WeaponStoreTest, AWatchedAdvertLowersThePriceInTheOpenWindowAndASkippedOneChangesNothing) {
    WeaponInfo& rifle = ForSale(PurchaseMethodType::COINAD, 1000, 4);
    // Chosen to lie between the two prices of this test: too little for the full 1000, enough for
    // the 750 that remains after one advert.
    Give(800);
    Open(rifle);
    m_Ads->answer = AdResult::SKIPPED;
    Click("PurchaseDisplayAdButton");
    EXPECT_EQ(m_Ads->shown, 1);
    EXPECT_EQ(rifle.NumberOfAdsWatched(), 0);
    EXPECT_EQ(TextOf(m_Display->m_FirstOptionButtonText), "1000");
    EXPECT_EQ(TextOf(m_Display->m_SecondOptionButtonText), "4");
    EXPECT_FALSE(m_Display->m_FirstOptionButton->Interactable());

    m_Ads->answer = AdResult::WATCHED;
    Click("PurchaseDisplayAdButton");
    EXPECT_EQ(rifle.NumberOfAdsWatched(), 1);
    EXPECT_TRUE(m_Display->IsOpen()) << "one advert of four buys nothing";
    // One advert of four takes off a quarter: 1000 - 1000 / 4 = 750, with 4 - 1 = 3 adverts still
    // to watch.
    EXPECT_EQ(TextOf(m_Display->m_FirstOptionButtonText), "750");
    EXPECT_EQ(TextOf(m_Display->m_SecondOptionButtonText), "3");
    EXPECT_TRUE(m_Display->m_FirstOptionButton->Interactable()) << "800 now covers the price";
    EXPECT_FALSE(m_Inventory->HasWeapon(rifle.ID()));

    // The lowered price is what the coins pay.
    Click("PurchaseDisplayAcceptButton");
    Click("PurchasePopupAcceptButton");
    EXPECT_TRUE(m_Inventory->HasWeapon(rifle.ID()));
    // 800 - 750 = 50. Had the full price been charged, the coins would not have sufficed.
    EXPECT_EQ(m_Economy->CurrentMoney(), 50);
}

TEST_F(WeaponStoreTest, TheLastAdvertBuysAnAdvertOnlyWeaponForNothingAndClosesTheWindow) {
    WeaponInfo& prize = ForSale(PurchaseMethodType::AD_ONLY, 0, 2);
    Open(prize);
    // With no coin price to show, the first button takes over the advert's part: it displays how
    // many are left and starts the next one. The second button has nothing to offer and is hidden.
    EXPECT_EQ(TextOf(m_Display->m_FirstOptionButtonText), "2");
    EXPECT_TRUE(m_Display->m_FirstOptionButton->Interactable());
    EXPECT_FALSE(Shown(m_Display->m_SecondOptionButton));
    EXPECT_EQ(m_Display->m_FirstOptionButton->OnClick().Labels(),
              std::vector<std::string>{"UIPurchaseDisplay.WatchAdForPurchase"});

    std::vector<int> charged;
    EventSubscription purchases = EventManager::Subscribe<WeaponInfo&, bool>(
        GunEvents::GUN_PURCHASED, [&charged](WeaponInfo& info, bool) { charged.push_back(info.Cost()); });
    Click("PurchaseDisplayAcceptButton");
    EXPECT_TRUE(charged.empty());
    // One of the two adverts is watched, so 2 - 1 = 1 is left and nothing has been bought yet.
    EXPECT_EQ(TextOf(m_Display->m_FirstOptionButtonText), "1");
    Click("PurchaseDisplayAcceptButton");
    // The second advert completes the purchase straight away, with no confirmation popup in
    // between, and it is announced once at a cost of 0.
    EXPECT_EQ(charged, std::vector<int>{0});
    EXPECT_FALSE(m_Display->IsOpen());
    EXPECT_TRUE(m_Inventory->HasWeapon(prize.ID()));
    EXPECT_EQ(m_Economy->CurrentMoney(), 0);
}

TEST_F(WeaponStoreTest, AnOwnedWeaponOffersOneEquipButtonThatClosesTheWindowAndEquipsIt) {
    WeaponInfo& spare = ForSale(PurchaseMethodType::COINAD, 100, 4);
    const int first = m_Inventory->CurrentWeaponId();
    // Buying also equips the weapon, so the first one is equipped again to leave the spare owned
    // but not in use. Otherwise the test could not see that the button equips it.
    EventManager::NotifyWeaponPurchaseCompleteEvent(spare, false);
    m_Inventory->Equip(first);
    ASSERT_EQ(m_Inventory->CurrentWeaponId(), first);

    int completed = 0;
    // Subscribed after the purchase above, so the count covers just what the equip button sets
    // off.
    EventSubscription complete =
        EventManager::Subscribe(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE, [&completed] { ++completed; });
    Open(spare);
    EXPECT_EQ(TextOf(m_Display->m_FirstOptionButtonText), LocalizationManager::GetValue("word.equip"));
    EXPECT_TRUE(m_Display->m_FirstOptionButton->Interactable());
    EXPECT_FALSE(Shown(m_Display->m_SecondOptionButton));
    Click("PurchaseDisplayAcceptButton");
    EXPECT_FALSE(m_Display->IsOpen());
    EXPECT_EQ(m_Inventory->CurrentWeaponId(), spare.ID());
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace bulwark
