/*
 * Exercises the UI manager's navigation between canvases and windows, with its back stack,
 * duplicate signatures, device variants and start-up. The fixture creates an engine, an input
 * system and a manager; tests add canvases through MakeCanvas and then call Start, which runs the
 * manager's Init routine until it is ready. From there they raise transition events or press
 * buttons, and check what is shown, what the stack holds and which previous-canvas events were
 * raised. A few tests cover buttons and window options on their own, and one runs the real menu
 * canvas.
 */
#include "ui/UIManager.h"

#include "core/EventManager.h"
#include "core/LogCapture.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"
#include "scenes/MenuCanvasBuilder.h"
#include "ui/ButtonTransitionType.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIAnimatedWindow.h"
#include "ui/UIBackButton.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/IUIWindowComponent.h"
#include "ui/UIDefaultWindow.h"
#include "ui/UITransitionButton.h"
#include "ui/UIWindowOption.h"
#include "ui/WindowSignatures.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace bulwark {
namespace {

constexpr float DT = 1.0f / 60.0f;

/// A scene with a UI manager and canvases made to order; `Start` runs the manager's start-up.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        // A 16:9 size, which the manager treats as a phone. The device tests replace it before
        // they start the manager.
        ASSERT_TRUE(engine::Screen::SetSize(1920, 1080).IsOk());
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Input);
        m_Manager = &m_Engine->CreateObject("UIManager").AddComponent<UIManager>();
        Managers::UIManager = m_Manager;
        // Records each signature raised for going back to a canvas, so tests can tell a canvas
        // step, which raises it, from a window step, which does not.
        m_Previous = EventManager::Subscribe<std::string>(
            UIEvents::UI_TRANSITION_TO_PREVIOUS, [this](const std::string& canvas) { m_PreviousRaised.push_back(canvas); });
    }
    void TearDown() override {
        // The subscription's callback captures this fixture and the global reference points at the
        // manager, so both are let go before the engine is destroyed.
        m_Previous.Reset();
        Managers::UIManager.Reset();
        // The input system is a member of the fixture that the engine only refers to, so it is
        // taken out before the engine goes away.
        m_Engine->RemoveSystem(m_Input);
        m_Engine.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        EventManager::ResetForTesting();
    }

    // Each window becomes a direct child named after its signature, so tests can get its object
    // with Find. The default window is not checked against the list, which lets a test name one
    // that does not exist or add it later by hand.
    UIDefaultCanvas& MakeCanvas(const std::string& signature, const std::string& defaultWindow,
                                std::initializer_list<const char*> windows) {
        engine::SceneObject& object = m_Engine->CreateObject(signature);
        object.AddComponent<engine::Canvas>();
        auto& canvas = object.AddComponent<UIDefaultCanvas>();
        canvas.m_CanvasSignature = signature;
        canvas.m_DefaultWindowSignature = defaultWindow;
        for (const char* window : windows) {
            object.CreateChild(window).AddComponent<UIDefaultWindow>().m_WindowSignature = window;
        }
        return canvas;
    }

    // Canvases have to exist before this call. Init is a routine that can take several frames, so
    // the engine is stepped until the manager is ready, five frames at most. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void Start(UICanvasBase& starting) {
        m_Manager->m_StartingCanvas = &starting;
        m_Manager->StartRoutine(m_Manager->Init());
        for (int frame = 0; frame < 5 && !m_Manager->IsReady(); ++frame) {
            m_Engine->Step(DT);
        }
        ASSERT_TRUE(m_Manager->IsReady());
    }

    static void Raise(std::string_view event, const std::string& signature) {
        EventManager::NotifyEvent<std::string>(event, signature);
    }

    [[nodiscard]] static bool Shows(const UICanvasBase& canvas, const char* window) {
        // The signature is compared before the window is looked up, so FindWindow is dereferenced
        // only when the canvas names that window as its active one.
        return canvas.IsOpen() && canvas.ActiveWindowSignature() == window && canvas.FindWindow(window)->IsShown();
    }

    std::unique_ptr<engine::Engine> m_Engine;
    engine::InputSystem m_Input;
    UIManager* m_Manager = nullptr;
    EventSubscription m_Previous;
    std::vector<std::string> m_PreviousRaised;
};

TEST_F(UIManagerTest, StartsOnTheStartingCanvasWithItsDefaultWindowAndEveryOtherCanvasHidden) {
    test::LogCapture log;
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN", "OTHER"});
    UIDefaultCanvas& settings = MakeCanvas("SETTINGS_CANVAS", "SETTINGS", {"SETTINGS"});
    Start(menu);

    EXPECT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));
    EXPECT_TRUE(Shows(menu, "MAIN"));
    EXPECT_FALSE(menu.FindWindow("OTHER")->IsShown());
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_EQ(m_Manager->FindCanvas("SETTINGS_CANVAS"), &settings);
    EXPECT_EQ(log.Count("UI manager init started"), 1u);
    EXPECT_EQ(log.Count("UI manager init ended"), 1u);
}

TEST_F(UIManagerTest, BackAfterAWindowTransitionReopensThePreviousWindowWithoutRaisingTransitionToPrevious) {
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN", "HELP WINDOW"});
    Start(menu);

    Raise(UIEvents::UI_WINDOW_TRANSITION, "HELP WINDOW");
    EXPECT_TRUE(Shows(menu, "HELP WINDOW"));
    EXPECT_FALSE(menu.FindWindow("MAIN")->IsShown());

    m_Manager->OnBackButtonClicked();
    EXPECT_TRUE(Shows(menu, "MAIN"));
    EXPECT_FALSE(menu.FindWindow("HELP WINDOW")->IsShown());
    EXPECT_TRUE(m_PreviousRaised.empty());
    // Going back takes the entry off the stack and adds none for the window it leaves; otherwise a
    // second back would return to the help window.
    EXPECT_TRUE(m_Manager->TransitionStack().Empty());
}

TEST_F(UIManagerTest, BackAfterACanvasTransitionRaisesThePreviousSignatureAndShowsItsDefaultWindow) {
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN", "OTHER"});
    UIDefaultCanvas& settings = MakeCanvas("SETTINGS_CANVAS", "SETTINGS", {"SETTINGS"});
    Start(menu);

    // Leaves two entries: a window step away from MAIN and, above it, a canvas step away from the
    // menu. The first back undoes only the canvas step.
    Raise(UIEvents::UI_WINDOW_TRANSITION, "OTHER");
    Raise(UIEvents::UI_CANVAS_TRANSITION, "SETTINGS_CANVAS");
    EXPECT_TRUE(m_Manager->IsCanvasActive("SETTINGS_CANVAS"));
    EXPECT_TRUE(Shows(settings, "SETTINGS"));
    EXPECT_FALSE(menu.IsOpen());

    m_Manager->OnBackButtonClicked();
    EXPECT_EQ(m_PreviousRaised, std::vector<std::string>{"MENU_CANVAS"});
    EXPECT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));
    EXPECT_TRUE(Shows(menu, "MAIN")) << "the default window, not the one it had";
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_EQ(m_Manager->TransitionStack().Count(), 1u) << "going back never pushes";

    m_Manager->OnBackButtonClicked(); // the window entry: back to MAIN again, from MAIN
    m_Manager->OnBackButtonClicked(); // the stack is empty: nothing happens
    EXPECT_TRUE(Shows(menu, "MAIN"));
    EXPECT_EQ(m_PreviousRaised.size(), 1u);
    EXPECT_TRUE(m_Manager->TransitionStack().Empty());
}

TEST_F(UIManagerTest, BackWithAnEmptyStackChangesNothing) {
    test::LogCapture log;
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    Start(menu);
    // Drops the start-up messages, so the count of zero below covers the back press alone.
    log.Clear();

    m_Manager->OnBackButtonClicked();
    EXPECT_TRUE(Shows(menu, "MAIN"));
    EXPECT_TRUE(m_PreviousRaised.empty());
    EXPECT_EQ(log.All().size(), 0u);
}

TEST_F(UIManagerTest, AFlushingTransitionButtonLeavesTheStackEmptyAfterItsOwnTransition) {
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN", "OTHER"});
    MakeCanvas("HUD_CANVAS", "HUD_WINDOW", {"HUD_WINDOW"});
    engine::SceneObject& object = menu.GetSceneObject().Find("MAIN")->CreateChild("PlayButton");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& transition = object.AddComponent<UITransitionButton>();
    transition.SetTransition(ButtonTransitionType::CANVAS, "UI_CANVAS_TRANSITION", "HUD_CANVAS");
    // The flush has to come after the button's own transition. If it came first, the step to the
    // HUD canvas would still be on the stack at the end.
    transition.m_ShouldFlushTransitionStack = true;
    int additional = 0;
    transition.m_AdditionalAction.AddListener([&additional] { ++additional; });
    Start(menu);
    EXPECT_EQ(button.OnClick().Labels(), std::vector<std::string>{"UI_CANVAS_TRANSITION HUD_CANVAS"});

    // Two window steps put entries on the stack, so the flush has older steps to remove as well as
    // the button's own.
    Raise(UIEvents::UI_WINDOW_TRANSITION, "OTHER");
    Raise(UIEvents::UI_WINDOW_TRANSITION, "MAIN");
    ASSERT_TRUE(button.Press());
    EXPECT_TRUE(m_Manager->IsCanvasActive("HUD_CANVAS"));
    EXPECT_EQ(additional, 1);
    EXPECT_TRUE(m_Manager->TransitionStack().Empty());
}

TEST_F(UIManagerTest, MissingSignaturesAreLoggedAndStopTheTransition) {
    test::LogCapture log;
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    // This canvas is never opened, yet its unknown default window is reported, because the check
    // happens while the manager initialises its canvases.
    MakeCanvas("TROPHY_CANVAS", "NO_SUCH_DEFAULT", {"TROPHY_WINDOW"});
    Start(menu);
    EXPECT_EQ(log.Count("Default Window Signature does not exist under this TROPHY_CANVAS"), 1u);

    // An unknown window is reported together with the canvas that was searched, here the active
    // menu. Opening a window additively reports it in the same words.
    Raise(UIEvents::UI_WINDOW_TRANSITION, "NO_SUCH_WINDOW");
    EXPECT_EQ(log.Count("Window signature: NO_SUCH_WINDOW does not exist under canvas: MENU_CANVAS"), 1u);
    menu.OpenWindowAdditive("ALSO_MISSING");
    EXPECT_EQ(log.Count("Window signature: ALSO_MISSING does not exist under canvas: MENU_CANVAS"), 1u);

    // Here the menu is already closed when the lookup fails, so no canvas is left open after this
    // transition.
    Raise(UIEvents::UI_CANVAS_TRANSITION, "NO_SUCH_CANVAS");
    EXPECT_EQ(log.Count("Specified Canvas:NO_SUCH_CANVAS is not found"), 1u);
    EXPECT_FALSE(menu.IsOpen()) << "the canvas step closes the previous canvas first";
}

TEST_F(UIManagerTest, TheFirstOfTwoCanvasesWithOneSignatureIsRegisteredAndTheSecondOnlyInitialised) {
    UIDefaultCanvas& first = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    UIDefaultCanvas& second = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    // The second canvas is passed as the starting one, but the first is what opens: the start goes
    // by signature, and that signature belongs to the canvas registered first.
    Start(second);

    EXPECT_EQ(m_Manager->FindCanvas("MENU_CANVAS"), &first);
    EXPECT_TRUE(Shows(first, "MAIN"));
    ASSERT_NE(second.FindWindow("MAIN"), nullptr) << "initialised";
    EXPECT_FALSE(second.IsOpen());
}

/// A window part whose initialisation takes a frame.
class SlowWindowPart final : public engine::Component, public IUIWindowComponent {
public:
    void Refresh() override { ++refreshes; }
    engine::Routine Init() override {
        // Suspends once, so each part costs the start-up at least one frame, and parts that run in
        // turn add up.
        co_await engine::NextFrame{};
        initialised = true;
    }
    void Close() override {}

    bool initialised = false;
    int refreshes = 0;
};

TEST_F(UIManagerTest, TheStartUpWaitsForEveryWindowPartAndAWindowTransitionRefreshesThem) {
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN", "ARMORY_WINDOW"});
    engine::SceneObject& armory = *menu.GetSceneObject().Find("ARMORY_WINDOW");
    auto& first = armory.CreateChild("Weapons").AddComponent<SlowWindowPart>();
    auto& second = armory.CreateChild("Turrets").AddComponent<SlowWindowPart>();
    // A grandchild of the window, placed below one of its parts, to show how deep the search for
    // parts goes.
    auto& nested = armory.Find("Turrets")->CreateChild("Deeper").AddComponent<SlowWindowPart>();
    m_Manager->m_StartingCanvas = &menu;
    // Init is started by hand instead of through Start, because the test has to look at the
    // manager while it is still initialising.
    m_Manager->StartRoutine(m_Manager->Init());
    m_Engine->Step(DT);
    m_Engine->Step(DT);
    EXPECT_FALSE(m_Manager->IsReady()) << "the parts are still initialising, one after the other";
    // Steps a fixed number of frames, more than the two parts need, without stopping as soon as
    // the manager is ready.
    for (int frame = 0; frame < 5; ++frame) {
        m_Engine->Step(DT);
    }
    ASSERT_TRUE(m_Manager->IsReady());
    EXPECT_TRUE(first.initialised);
    EXPECT_TRUE(second.initialised);
    EXPECT_FALSE(nested.initialised) << "only the window's direct children are its parts";

    Raise(UIEvents::UI_WINDOW_TRANSITION, "ARMORY_WINDOW");
    EXPECT_EQ(first.refreshes, 1);
    EXPECT_EQ(second.refreshes, 1);
}

TEST_F(UIManagerTest, ATransitionToTheOpenWindowRefreshesItAndLeavesNoStepToGoBackOver) {
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN", "ARMORY_WINDOW"});
    engine::SceneObject& armory = *menu.GetSceneObject().Find("ARMORY_WINDOW");
    auto& part = armory.CreateChild("Store").AddComponent<SlowWindowPart>();
    Start(menu);
    for (int frame = 0; frame < 5; ++frame) {
        m_Engine->Step(DT);
    }

    // The first transition opens the window and the second finds it open. Both refresh its part,
    // which gives a count of 2, but only the first leaves an entry on the stack.
    Raise(UIEvents::UI_WINDOW_TRANSITION, "ARMORY_WINDOW");
    Raise(UIEvents::UI_WINDOW_TRANSITION, "ARMORY_WINDOW");
    EXPECT_EQ(part.refreshes, 2);
    EXPECT_TRUE(Shows(menu, "ARMORY_WINDOW"));
    ASSERT_FALSE(m_Manager->TransitionStack().Empty());

    m_Manager->OnBackButtonClicked();
    EXPECT_TRUE(Shows(menu, "MAIN")) << "one back leaves the window, however often it was refreshed";
    EXPECT_TRUE(m_Manager->TransitionStack().Empty());
}

// One row per button target: the member function that binds it to a button, the label it should
// register and the event a press should raise.
struct CanvasTargetCase {
    void (UIDefaultCanvas::*bind)(engine::Button&);
    const char* label;
    std::string_view event;
};

TEST_F(UIManagerTest, TheDefaultCanvasButtonTargetsRaiseTheirEventsUnderTheirLabels) {
    const CanvasTargetCase cases[] = {
        {&UIDefaultCanvas::BindPauseGame, "UIDefaultCanvas.PauseGame", UIEvents::UI_INVENTORY_OPEN},
        {&UIDefaultCanvas::BindResume, "UIDefaultCanvas.Resume", UIEvents::UI_INVENTORY_CLOSE},
        {&UIDefaultCanvas::BindOpenTurretPlacement, "UIDefaultCanvas.OpenTurretPlacement",
         UIEvents::UI_TURRET_PLACEMENT_OPEN},
        {&UIDefaultCanvas::BindCloseTurretPlacement, "UIDefaultCanvas.CloseTurretPlacement",
         UIEvents::UI_TURRET_PLACEMENT_CLOSED},
    };
    UIDefaultCanvas& hud = MakeCanvas("HUD_CANVAS", "HUD_WINDOW", {"HUD_WINDOW"});
    for (const CanvasTargetCase& target : cases) {
        // Every target gets a fresh button, so the list of labels must hold exactly the one just
        // bound.
        engine::Button& button = hud.GetSceneObject().CreateChild(target.label).AddComponent<engine::Button>();
        (hud.*target.bind)(button);
        int raised = 0;
        // The subscription ends with each pass of the loop, so one row's counter never sees the
        // next row's event. The counter is declared first because the callback refers to it and it
        // must live longer.
        const EventSubscription counting = EventManager::Subscribe(target.event, [&raised] { ++raised; });
        EXPECT_EQ(button.OnClick().Labels(), std::vector<std::string>{target.label});
        ASSERT_TRUE(button.Press());
        EXPECT_EQ(raised, 1) << target.label;
    }
}

TEST_F(UIManagerTest, ButtonsHideTheCaptionOfAPictureButtonAndCanBeDisabled) {
    engine::SceneObject& object = m_Engine->CreateObject("IconButton");
    engine::Button& button = object.AddComponent<engine::Button>();
    engine::Text& caption = object.CreateChild("Label").AddComponent<engine::Text>();
    auto& transition = object.AddComponent<UITransitionButton>();
    transition.m_IsTextBased = false;
    transition.m_ButtonText = &caption;
    // The caption is hidden when the component starts, which happens in this step and not when the
    // fields are set.
    m_Engine->Step(DT);
    EXPECT_FALSE(caption.GetSceneObject().ActiveSelf());

    transition.DisableButton();
    // Press reports whether the click was accepted, so false here means that the disabled button
    // ran none of its listeners.
    EXPECT_FALSE(button.Press());
    transition.EnableButton();
    EXPECT_TRUE(button.Press());
}

TEST_F(UIManagerTest, AWindowOptionShowsItsSelectedPictureAndNamesItsItemType) {
    engine::SceneObject& object = m_Engine->CreateObject("TurretTab");
    engine::Button& button = object.AddComponent<engine::Button>();
    engine::Image& icon = object.CreateChild("Icon").AddComponent<engine::Image>();
    auto& option = object.AddComponent<UIWindowOption>();
    // Four bytes of 255 make the single white pixel of a 1 x 1 texture, enough to give the option
    // a sprite that can be told from an empty one.
    const std::vector<std::uint8_t> white(4, 255);
    option.m_SelectedSprite = engine::Sprite::FromTexture(engine::Texture::Create(1, 1, white));
    option.m_IconImage = &icon;
    option.m_WindowType = UIStoreItemType::TURRET;
    std::vector<UIStoreItemType> selected;
    option.m_OptionSelected.AddListener([&selected](UIStoreItemType type) { selected.push_back(type); });
    EXPECT_EQ(button.OnClick().Labels(), std::vector<std::string>{"UIWindowOption.Click"});

    ASSERT_TRUE(button.Press());
    EXPECT_EQ(icon.GetSprite(), option.m_SelectedSprite);
    EXPECT_EQ(selected, std::vector<UIStoreItemType>{UIStoreItemType::TURRET});
    option.Unclick();
    // The icon had no sprite before the click and no other one was set on the option, so releasing
    // the option leaves it empty.
    EXPECT_TRUE(icon.GetSprite().IsEmpty());
}

// A screen size in pixels and whether the manager should choose the tablet variant for it.
struct DeviceCase {
    int width;
    int height;
    bool tablet;
};

class UIManagerDeviceTest : public UIManagerTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(UIManagerDeviceTest, ShowsTheVariantOfTheScreensAspect) {
    const DeviceCase device = GetParam();
    // Overrides the size from SetUp. It has to be set before Start, since the variant is chosen
    // during start-up.
    ASSERT_TRUE(engine::Screen::SetSize(device.width, device.height).IsOk());
    UIDefaultCanvas& phone = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    UIDefaultCanvas& tablet = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    // Both canvases carry the same signature, so this flag is what tells the two variants apart.
    // The one that does not fit is deactivated, and the other is found under the signature.
    tablet.m_IsForTablet = true;
    phone.m_RegisteredToManager = tablet.m_RegisteredToManager = true;
    engine::Canvas& overlayPhone = m_Engine->CreateObject("OverlayPhone").AddComponent<engine::Canvas>();
    engine::Canvas& overlayTablet = m_Engine->CreateObject("OverlayTablet").AddComponent<engine::Canvas>();
    m_Manager->m_FrequentlyChangingCanvasMobile = &overlayPhone;
    m_Manager->m_FrequentlyChangingCanvasTablet = &overlayTablet;
    Start(phone);

    // The expectations are written once for both outcomes: shown is the variant that fits the
    // screen and other is the one that must be inactive.
    const UIDefaultCanvas& shown = device.tablet ? tablet : phone;
    const UIDefaultCanvas& other = device.tablet ? phone : tablet;
    EXPECT_EQ(m_Manager->FindCanvas("MENU_CANVAS"), &shown);
    EXPECT_TRUE(Shows(shown, "MAIN"));
    EXPECT_FALSE(other.GetSceneObject().ActiveSelf());
    EXPECT_EQ(overlayTablet.GetSceneObject().ActiveSelf(), device.tablet);
    EXPECT_EQ(overlayPhone.GetSceneObject().ActiveSelf(), !device.tablet);
}

// The shape decides, not the number of pixels. 1920 x 1080 and 2560 x 1080 have ratios of about
// 1.78 and 2.37 and count as phones; 2048 x 1536 and 1024 x 768 are both 1.33 and count as
// tablets, although one is wider than the first phone and the other narrower.
INSTANTIATE_TEST_SUITE_P(Aspects, UIManagerDeviceTest,
                         ::testing::Values(DeviceCase{1920, 1080, false}, DeviceCase{2048, 1536, true},
                                           DeviceCase{2560, 1080, false}, DeviceCase{1024, 768, true}));

TEST_F(UIManagerTest, EscapePressesTheShownBackButtonOfTheActiveCanvas) {
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    UIDefaultCanvas& settings = MakeCanvas("SETTINGS_CANVAS", "SETTINGS", {"SETTINGS"});
    engine::SceneObject& object = settings.GetSceneObject().Find("SETTINGS")->CreateChild("BackButton");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& back = object.AddComponent<UIBackButton>();
    int additional = 0;
    back.m_AdditionalAction.AddListener([&additional] { ++additional; });
    Start(menu);
    EXPECT_EQ(button.OnClick().Labels(), std::vector<std::string>{"UIManager.OnBackButtonClicked"});

    // The key is held for one frame and released for the next. Without the release, the second
    // call would find the key still down and would not be a new press.
    const auto pressEscape = [this] {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        m_Engine->Step(DT);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        m_Engine->Step(DT);
    };
    pressEscape(); // the menu has no back button: nothing happens
    EXPECT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));

    Raise(UIEvents::UI_CANVAS_TRANSITION, "SETTINGS_CANVAS");
    pressEscape();
    EXPECT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));
    EXPECT_EQ(m_PreviousRaised, std::vector<std::string>{"MENU_CANVAS"});
    // The listener belongs to the back button, so a count of 1 shows that Escape went through that
    // button and did not call the manager directly. It also shows that the first Escape, on the
    // menu, did not reach it.
    EXPECT_EQ(additional, 1);
}

TEST_F(UIManagerTest, AnAnimatedWindowDeactivatesAtTheEndOfItsCloseAnimationAndComesBackOnOpen) {
    // The default window MAIN is not in the list on purpose: the animated window added below takes
    // that signature, so it is the one that opens at the start.
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"OTHER"});
    engine::SceneObject& object = menu.GetSceneObject().CreateChild("MainWindow");
    auto& window = object.AddComponent<UIAnimatedWindow>();
    window.m_WindowSignature = "MAIN";
    Start(menu);
    // Half a second of frames lets the opening animation finish, so that the closing one begins
    // from a fully open window.
    for (int frame = 0; frame < 30; ++frame) {
        m_Engine->Step(DT);
    }
    EXPECT_TRUE(window.IsShown());

    Raise(UIEvents::UI_WINDOW_TRANSITION, "OTHER");
    EXPECT_TRUE(object.ActiveSelf()) << "still closing";
    // The object stays active while the closing animation plays, and is switched off only when it
    // ends. These frames carry it past that point.
    for (int frame = 0; frame < 30; ++frame) {
        m_Engine->Step(DT);
    }
    EXPECT_FALSE(object.ActiveSelf());

    m_Manager->OnBackButtonClicked();
    // Going back has to reactivate the object at once, before any further frame is stepped.
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(Shows(menu, "MAIN"));
}

TEST_F(UIManagerTest, TheMenusSettingsButtonReachesTheSettingsCanvasAndItsBackButtonReturns) {
    // The menu places a marker over every stage of the map's layout.
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    BuildMenuCanvas(m_Engine->RootScene());
    // Only the menu comes from the real builder. The settings canvas is a plain one under the
    // signature that the menu's button leads to, with a back button inside its window.
    UIDefaultCanvas& settings = MakeCanvas("SETTINGS_CANVAS", "SETTINGS_WINDOW", {"SETTINGS_WINDOW"});
    engine::SceneObject& backObject = settings.GetSceneObject().Find("SETTINGS_WINDOW")->CreateChild("Back");
    engine::Button& back = backObject.AddComponent<engine::Button>();
    backObject.AddComponent<UIBackButton>();
    // No starting canvas is assigned in this test, and the menu is still expected to be the active
    // one after Init.
    m_Manager->StartRoutine(m_Manager->Init());
    for (int frame = 0; frame < 5; ++frame) {
        m_Engine->Step(DT);
    }
    ASSERT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));
    EXPECT_TRUE(m_Manager->ActiveCanvas()->IsOpen());
    // The canvas is looked up by signature elsewhere, so the object's name is checked here to see
    // which variant was picked.
    EXPECT_EQ(m_Manager->ActiveCanvas()->GetSceneObject().Name(), "MenuCanvasPhone") << "1920 x 1080 is a phone";
    EXPECT_FALSE(m_Engine->Find("MenuCanvasTablet"));
    EXPECT_EQ(m_Manager->ActiveCanvas()->ActiveWindowSignature(), "MAIN_MENU_WINDOW");
    EXPECT_NE(m_Manager->WalletTransform(), nullptr);

    engine::Button* play = m_Engine->Find("PlayButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(play->Press()) << "without a mission there is no stage to play";
    engine::Button* settingsButton = m_Engine->Find("SettingsButton")->GetComponent<engine::Button>();
    // The label is made of the event's name and the target signature, so it confirms where the
    // button leads before it is pressed.
    EXPECT_EQ(settingsButton->OnClick().Labels(), std::vector<std::string>{"UI_CANVAS_TRANSITION SETTINGS_CANVAS"});

    // From here the whole round trip runs through button presses: the settings button opens the
    // other canvas, and its back button raises the menu's signature once.
    ASSERT_TRUE(settingsButton->Press());
    EXPECT_TRUE(m_Manager->IsCanvasActive("SETTINGS_CANVAS"));
    ASSERT_TRUE(back.Press());
    EXPECT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));
    EXPECT_EQ(m_PreviousRaised, std::vector<std::string>{"MENU_CANVAS"});
}

TEST_F(UIManagerTest, ACanvasWithoutSignatureIsATabLeftToItsScreen) {
    test::LogCapture log;
    UIDefaultCanvas& menu = MakeCanvas("MENU_CANVAS", "MAIN", {"MAIN"});
    UIDefaultCanvas& settings = MakeCanvas("SETTINGS_CANVAS", "SETTINGS", {"SETTINGS"});
    // Two tabs of the menu, one left open and one closed by the screen that owns them.
    std::vector<UIDefaultCanvas*> tabs;
    for (const bool open : {true, false}) {
        engine::SceneObject& object = menu.GetSceneObject().CreateChild(open ? "OpenTab" : "ClosedTab");
        // The canvas is enabled or disabled directly and the UIDefaultCanvas below gets no
        // signature. Its open state is therefore set by the test alone, and the manager must leave
        // it that way.
        object.AddComponent<engine::Canvas>().SetEnabled(open);
        tabs.push_back(&object.AddComponent<UIDefaultCanvas>());
        object.CreateChild("TAB").AddComponent<UIDefaultWindow>().m_WindowSignature = "TAB";
    }
    Start(menu);

    EXPECT_EQ(m_Manager->FindCanvas(""), nullptr);
    // Both tabs lack a signature. Had they been registered, the second would have clashed with the
    // first and been logged.
    EXPECT_EQ(log.Count("used twice"), 0u);
    EXPECT_EQ(menu.FindWindow("TAB"), nullptr) << "the tabs' windows are theirs, not the menu's";
    // Checks that one tab is still open, the other still closed and neither initialised. It runs
    // after the start, after leaving the menu and after coming back, since each of those steps
    // opens or closes canvases.
    const auto untouched = [&] {
        EXPECT_TRUE(tabs[0]->IsOpen());
        EXPECT_FALSE(tabs[1]->IsOpen());
        EXPECT_EQ(tabs[0]->FindWindow("TAB"), nullptr) << "not initialised as a screen";
    };
    untouched();
    Raise(UIEvents::UI_CANVAS_TRANSITION, "SETTINGS_CANVAS");
    EXPECT_TRUE(settings.IsOpen());
    untouched();
    m_Manager->OnBackButtonClicked();
    EXPECT_TRUE(m_Manager->IsCanvasActive("MENU_CANVAS"));
    untouched();
}

} // namespace
} // namespace bulwark
