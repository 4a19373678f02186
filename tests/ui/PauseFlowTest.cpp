// The pause of a stage, the pointer and the flows around them, played on the real game's root
// scene in a fresh data folder: keys, clicks and bus events as a player and the HUD raise them.

#include "core/ButtonTriggerType.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/LoadingEvents.h"
#include "core/events/PopupData.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "enemies/Zombie.h"
#include "mission/MissionManager.h"
#include "mission/StatisticsPopupData.h"
#include "scenes/RootSceneBuilder.h"
#include "turrets/TurretInfo.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIArmoryCanvas.h"
#include "ui/UICanvasBase.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UIDefaultWindow.h"
#include "ui/UIManager.h"
#include "ui/UIPopupManager.h"
#include "ui/UISelectableTurretItemSlot.h"
#include "ui/UITheme.h"
#include "ui/UITurretArmoryEventMediator.h"
#include "ui/UIWeapon3DViewer.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// 1800 steps of 1/60 s are thirty seconds, the longest any StepUntil waits.
constexpr int FRAME_LIMIT = 1800;
// The stage start's fade out, in real time, covers the screens until it ends.
constexpr int FADE_OUT_FRAMES = 60;

// Each test gets its own engine, data folder and input system. The tests drive the game through
// the helpers below, which step the engine themselves, so the state a test reads after a helper is
// already settled by at least one frame unless the helper says otherwise.
class PauseFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true);
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        ASSERT_TRUE(engine::Screen::SetSize(1280, 720).IsOk());
        m_DataDir =
            std::filesystem::temp_directory_path() / ("bulwark_pause_flow_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_DataDir);
        std::filesystem::create_directories(m_DataDir);
        ASSERT_TRUE(engine::Paths::SetDataDir(m_DataDir).IsOk());
        (void)engine::Prefs::Open(m_DataDir / "prefs.json");

        bool loaded = false;
        // The pair of this and the handler id is the key RemoveListener needs below; the handler
        // refers to a local, so it must be gone before the test body runs.
        EventManager::AddListener(LoadingEvents::LOADING_FINISHED, this, HandlerId{1},
                                  [&loaded] { loaded = true; });
        m_Engine = std::make_unique<engine::Engine>();
        // The engine uses the fixture's own input system, which is why the tear-down has to take
        // it out again before the engine goes.
        m_Engine->AddSystem(m_Input);
        m_Engine->BuildRootScene(&BuildRootScene);
        StepUntil([&] { return loaded; });
        ASSERT_TRUE(loaded) << "the start-up never finished loading";
        EventManager::RemoveListener(LoadingEvents::LOADING_FINISHED, this, HandlerId{1});
        m_Engine->Step(FRAME);
        // Building the root scene fills the manager references, so they can be read no earlier
        // than this. The raw pointers are not owned and hold until the engine is reset.
        m_Mission = Managers::MissionManager.Get();
        m_UI = Managers::UIManager.Get();
        ASSERT_NE(m_Mission, nullptr);
        ASSERT_NE(m_UI, nullptr);
    }
    void TearDown() override {
        m_Engine->RemoveSystem(m_Input);
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        engine::Resources::ClearCache();
        engine::Screen::Reset();
        // The time scale is static and some tests end with it at 0, such as the one that ends in a
        // game over; without this the next test in the process would start with time stopped.
        engine::Time::SetTimeScale(1.0f);
        std::filesystem::remove_all(m_DataDir);
    }

    // Tests the condition before every step, so one that already holds costs no frame. Running out
    // of frames is not a failure by itself: the caller has to check afterwards that what it waited
    // for has come.
    void StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < FRAME_LIMIT && !done(); ++frame) {
            m_Engine->Step(FRAME);
        }
    }
    void Steps(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            m_Engine->Step(FRAME);
        }
    }
    // InGame alone is not enough, as a paused stage is still in game. The time scale is checked
    // too, because a panel such as the statistics stops time.
    [[nodiscard]] bool Fighting() const {
        return m_Mission->InGame() && !m_Mission->IsPaused() && engine::Time::TimeScale() > 0.0f;
    }
    // Plays stage 1 through its start cinematic, into its countdown.
    void Fight() {
        // Stage indexes count from zero, so 0 is stage 1.
        m_Mission->PlayStage(0);
        StepUntil([this] { return Fighting(); });
        ASSERT_TRUE(Fighting()) << "the stage never started";
        Steps(FADE_OUT_FRAMES);
    }
    // Holds the key for one frame and releases it for the next, so the press and the release are
    // each seen by a step of their own. A press therefore moves the engine on by two frames, and
    // values read after it already include its effect.
    void Press(engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        m_Engine->Step(FRAME);
        engine::Input::InjectKey(key, false);
        m_Engine->Step(FRAME);
    }
    // The message operand is evaluated when the first call fails, so a click that works is made
    // once. Being an ASSERT in a helper, a failure ends this method and not the calling test,
    // which goes on to its own checks.
    void Click(std::string_view name) {
        engine::EventSystem& events = m_Engine->GetOrAddSystem<engine::EventSystem>();
        ASSERT_TRUE(events.ClickByName(name).IsOk()) << events.ClickByName(name).Error();
        Steps(2);
    }
    [[nodiscard]] bool Shows(std::string_view canvas) const { return m_UI->IsCanvasActive(canvas); }
    // Finds the canvas whether or not it is showing, as tests also ask it about its state after
    // closing it. The scene must be built.
    [[nodiscard]] UIArmoryCanvas& Armory() const { return *m_Engine->FindObjectOfType<UIArmoryCanvas>(); }
    // An object of the armory's window by its path there (other screens have buttons of the same names).
    [[nodiscard]] engine::SceneObject* ArmoryObject(std::string_view path) const {
        // "ArmoryHeader/ResumeButton" becomes
        // "ArmoryCanvas/ArmoryWindow/ArmoryHeader/ResumeButton".
        return m_Engine->Find("ArmoryCanvas/ArmoryWindow/" + std::string(path));
    }
    // A missing object reads as inactive, just as a hidden one does. A test that expects false
    // should therefore also expect true for the same path in another state, or a misspelt path
    // would go unnoticed.
    [[nodiscard]] bool Active(std::string_view path) const {
        const engine::SceneObject* object = ArmoryObject(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    [[nodiscard]] std::string TextOf(std::string_view path) const {
        return ArmoryObject(path)->GetComponentInChildren<engine::Text>()->GetText();
    }
    // The armory's pause needs all three. A game over is paused with time stopped too, but has no
    // inventory open, so it does not count here.
    [[nodiscard]] bool Paused() const {
        return m_Mission->IsPaused() && m_Mission->IsInventoryOpen() && engine::Time::TimeScale() == 0.0f;
    }

    // Declared before the engine, so it is destroyed after it even if the tear-down did not get
    // that far.
    engine::InputSystem m_Input;
    std::unique_ptr<engine::Engine> m_Engine;
    std::filesystem::path m_DataDir;
    MissionManager* m_Mission = nullptr;
    UIManager* m_UI = nullptr;
};

// The ways run in turn within one stage: each resume has to bring back the very fight that the
// next way pauses, which the ASSERT on the HUD checks at the top of the loop.
TEST_F(PauseFlowTest, EveryWayToPauseShowsTheArmoryStopsTimeAndEveryWayToResumeGoesOnWhereItStood) {
    struct Way {
        const char* name;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    const Way ways[] = {
        {"the I key both ways", [this] { Press(engine::KeyCode::I); }, [this] { Press(engine::KeyCode::I); }},
        {"Escape, then Escape on the pause screen", [this] { Press(engine::KeyCode::Escape); },
         [this] { Press(engine::KeyCode::Escape); }},
        {"the HUD's pause event, then the resume button",
         [this] {
             EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN);
             Steps(2);
         },
         [this] { Click("ResumeButton"); }},
    };
    Fight();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(Shows(CanvasSignatures::HUD_CANVAS));
        way.pause();
        // Read after the pause has taken hold, so these are the frozen values. The comparisons
        // below are exact, since not even one frame's time may be added.
        const float timer = m_Mission->Timer();
        const double gameTime = engine::Time::GameTime();
        EXPECT_TRUE(Shows(CanvasSignatures::ARMORY_CANVAS));
        EXPECT_TRUE(Paused());
        EXPECT_FALSE(engine::Screen::CursorLocked());

        // Five seconds of frames, enough for any leak of time into the countdown to show.
        Steps(300);
        EXPECT_EQ(m_Mission->Timer(), timer) << "the countdown stands still";
        EXPECT_EQ(engine::Time::GameTime(), gameTime);

        way.resume();
        EXPECT_TRUE(Shows(CanvasSignatures::HUD_CANVAS));
        EXPECT_TRUE(Fighting());
        EXPECT_FALSE(m_Mission->IsInventoryOpen());
        EXPECT_TRUE(engine::Screen::CursorLocked());
    }
    const double resumedAt = engine::Time::GameTime();
    Steps(60);
    // 60 steps of 1/60 s should add 1.0 s at normal speed; the tolerance of 0.05 s allows for
    // three frames.
    EXPECT_NEAR(engine::Time::GameTime() - resumedAt, 1.0, 0.05) << "time runs again";
}

TEST_F(PauseFlowTest, AZombieStandsStillWhilePausedAndWalksOnFromThereAfterTheResume) {
    Fight();
    StepUntil([this] { return m_Engine->FindObjectOfType<Zombie>() != nullptr; });
    // A second more lets the zombie get going, so that standing still afterwards is the work of
    // the pause.
    Steps(60);
    const Zombie* zombie = m_Engine->FindObjectOfType<Zombie>();
    ASSERT_NE(zombie, nullptr) << "the first wave never came";
    Press(engine::KeyCode::I);
    // A copy, taken once the pause is in force; it stays the reference point for both the
    // standstill and the walk after it.
    const engine::Vec3 stood = zombie->GetSceneObject().GetTransform().Position();
    Steps(300);
    EXPECT_EQ(zombie->GetSceneObject().GetTransform().Position(), stood);
    Press(engine::KeyCode::I);
    Steps(30);
    const engine::Vec3 walked = zombie->GetSceneObject().GetTransform().Position();
    // About half a second of walking has to move it by more than 0.05, which rules out a zombie
    // left frozen. The upper bound rules out a jump that makes up for the five paused seconds.
    EXPECT_GT(glm::distance(walked, stood), 0.05f);
    EXPECT_LT(glm::distance(walked, stood), 5.0f) << "on from where it stood, not where it would be by now";
}

TEST_F(PauseFlowTest, TheStageStartCinematicIsNoFight) {
    m_Mission->PlayStage(0);
    Steps(10);
    // Makes sure the keys below really fall into the cinematic; if the fight had already begun,
    // they would rightly pause it.
    ASSERT_FALSE(Fighting());
    for (const engine::KeyCode key : {engine::KeyCode::I, engine::KeyCode::Escape}) {
        Press(key);
        EXPECT_FALSE(m_Mission->IsInventoryOpen());
        EXPECT_FALSE(Shows(CanvasSignatures::ARMORY_CANVAS));
        EXPECT_FALSE(engine::Screen::CursorLocked());
    }
    // The ignored keys must not have stopped the start either: the stage still reaches its fight
    // with the HUD up.
    StepUntil([this] { return Fighting(); });
    EXPECT_TRUE(Shows(CanvasSignatures::HUD_CANVAS));
}

TEST_F(PauseFlowTest, SettingsOpenFromThePauseAndGoBackToItWithThePlayStillPaused) {
    Fight();
    Press(engine::KeyCode::I);
    Click("PauseSettingsButton");
    EXPECT_TRUE(Shows(CanvasSignatures::SETTINGS_CANVAS));
    EXPECT_TRUE(Paused());
    Press(engine::KeyCode::Escape); // the settings' back button
    EXPECT_TRUE(Shows(CanvasSignatures::ARMORY_CANVAS));
    EXPECT_TRUE(Paused());
    // Each Escape goes back one screen: the first left the settings for the armory, this one
    // leaves the armory for the fight. One press must never do both.
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(Shows(CanvasSignatures::HUD_CANVAS));
    EXPECT_TRUE(Fighting());
}

TEST_F(PauseFlowTest, LeavingAsksFirstAndTheYesGoesToTheMapKeepingTheFurthestWave) {
    Fight();
    // Taken before leaving, to be compared with the value on the map: leaving may reset the wave
    // being played but not the furthest one reached.
    const int furthest = m_Mission->FinalPlayedWave();
    Press(engine::KeyCode::I);
    Click("LeaveStageButton");
    const UIPopupManager* popups = m_Engine->FindObjectOfType<UIPopupManager>();
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->ActivePopup(), PopupType::CONFIRMATION);
    Click("ConfirmationPopupCancelButton");
    EXPECT_TRUE(Shows(CanvasSignatures::ARMORY_CANVAS)) << "no: the pause stays";
    EXPECT_TRUE(Paused());

    // Asked a second time, since the cancelled popup must leave the button working.
    Click("LeaveStageButton");
    Click("ConfirmationPopupAcceptButton");
    StepUntil([this] { return Shows(CanvasSignatures::MENU_CANVAS); });
    EXPECT_TRUE(Shows(CanvasSignatures::MENU_CANVAS));
    EXPECT_FALSE(m_Mission->InGame());
    EXPECT_FALSE(m_Mission->IsInventoryOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::Screen::CursorLocked());
    EXPECT_EQ(m_Mission->FinalPlayedWave(), furthest);
    // Leaving falls back to wave 0, the start of stage 1, while the furthest wave above keeps its
    // value.
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 0);

    Press(engine::KeyCode::I);
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(Shows(CanvasSignatures::MENU_CANVAS)) << "on the map the pause keys do nothing";
    // Both together would mean an open pause. Being paused on its own is not judged here, so the
    // check does not depend on how the map treats that flag.
    EXPECT_FALSE(m_Mission->IsPaused() && m_Mission->IsInventoryOpen());
}

// Walks one stage through map, fight, popup, fight, statistics and game over, checking the pointer
// at each stop. The order matters: every part starts from the state that the click before it left
// behind.
TEST_F(PauseFlowTest, ThePointerIsLockedOnlyWhileTheStageIsFought) {
    EXPECT_FALSE(engine::Screen::CursorLocked()) << "the map";
    Fight();
    EXPECT_TRUE(engine::Screen::CursorLocked()) << "the fight";

    PopupData warning;
    warning.text = "a popup over the fight";
    warning.type = PopupType::WARNING;
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, warning);
    Steps(2);
    EXPECT_FALSE(engine::Screen::CursorLocked()) << "a popup";
    Press(engine::KeyCode::I);
    // The key is pressed while the popup is still up; the popup has to be accepted before the
    // pointer is locked again.
    EXPECT_FALSE(m_Mission->IsInventoryOpen()) << "no pause over a popup";
    Click("WarningPopupAcceptButton");
    EXPECT_TRUE(engine::Screen::CursorLocked()) << "the fight again";

    EventManager::NotifyEvent<StatisticsPopupData>(UIEvents::UI_TRIGGER_STAGE_STATS_POPUP,
                                                   StatisticsPopupData{});
    // The panel stops game time, so a time scale of 0 is the sign that it has been raised. Frames
    // still have to be stepped after that for it to come in.
    StepUntil([] { return engine::Time::TimeScale() == 0.0f; });
    Steps(FADE_OUT_FRAMES); // the panel comes in
    EXPECT_FALSE(engine::Screen::CursorLocked()) << "the statistics panel";
    Click("StatisticsConfirmButton");

    // Damage equal to the full base health ends the game in one hit, whatever happened to the base
    // before.
    EventManager::NotifyEvent<int>("ATTACK_BASE", MissionManager::FULL_BASE_HEALTH);
    Steps(2);
    EXPECT_FALSE(engine::Screen::CursorLocked()) << "game over";
    Press(engine::KeyCode::I);
    Press(engine::KeyCode::Escape);
    // Paused without an open inventory is what tells a game over from the armory's pause. Had a
    // key resumed it, the time scale below would no longer be 0.
    EXPECT_TRUE(m_Mission->IsPaused()) << "the pause keys neither pause nor resume a game over";
    EXPECT_FALSE(m_Mission->IsInventoryOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PauseFlowTest, TheEndOfAStageFreesThePointerThroughTheStatisticsAndTheEndingToTheMap) {
    Fight();
    for (int wave = 0; wave < 3; ++wave) { // stage 1's waves
        // Reports each wave as cleared directly, so no zombie has to be fought and the stage ends
        // at once.
        m_Mission->OnWaveCleared();
    }
    ASSERT_FALSE(m_Mission->InGame() && !m_Mission->IsPaused()) << "the stage is over";
    Steps(2);
    EXPECT_FALSE(engine::Screen::CursorLocked());
    StepUntil([] { return engine::Time::TimeScale() == 0.0f; });
    Steps(FADE_OUT_FRAMES); // the panel comes in
    Press(engine::KeyCode::I);
    EXPECT_FALSE(m_Mission->IsInventoryOpen()) << "no pause over the statistics";
    Click("StatisticsConfirmButton");
    bool lockedOnTheWay = false;
    // The condition doubles as a probe: it runs before every step and remembers any lock it sees,
    // so a pointer locked for a single frame on the way to the map is caught even if it is free
    // again at the end.
    StepUntil([&] {
        lockedOnTheWay = lockedOnTheWay || engine::Screen::CursorLocked();
        return Shows(CanvasSignatures::MENU_CANVAS) && engine::Time::TimeScale() > 0.0f &&
               !m_Mission->InGame();
    });
    EXPECT_TRUE(Shows(CanvasSignatures::MENU_CANVAS));
    EXPECT_FALSE(lockedOnTheWay) << "the ending is no fight";
    // Waves are numbered on across stages: stage 1 has 0, 1 and 2, so 3 is the first wave of stage
    // 2.
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3) << "stage 2 is the one played next";
    // Stage indexes count from zero here as well, so 1 is stage 2.
    EXPECT_TRUE(m_Mission->IsStageUnlocked(1));
}

TEST_F(PauseFlowTest, ALockedPointerClicksNoScreenElementAndItsButtonsFireAsTheHudsButtonsDo) {
    Fight();
    ASSERT_TRUE(engine::Screen::CursorLocked());
    // The hidden pointer rests where the free one was left: over a screen button.
    engine::SceneObject& hud = *m_Engine->Find("HudCanvas/HudWindow");
    // Centred on the screen and 400 units a side, so it lies under the point (640, 360), the
    // middle of the 1280x720 screen. With a free pointer it would take the click.
    engine::Button& under = widgets::TextButton(hud, "UnderThePointer", "pause.resume", {0.5f, 0.5f},
                                                {0.0f, 0.0f}, {400.0f, 400.0f});
    int clicks = 0;
    under.OnClick().AddListener([&clicks] { ++clicks; });
    std::vector<int> fire;
    // The handler fills a local list, so it is removed at the end of the test, before the list
    // goes out of scope.
    EventManager::AddListener<std::string, ButtonTriggerType>(
        "FIRE_COMMAND", this, HandlerId{3}, [&fire](const std::string&, ButtonTriggerType trigger) {
            fire.push_back(static_cast<int>(trigger));
        });
    engine::Input::InjectMousePosition(640.0f, 360.0f);
    engine::Input::InjectMouseButton(0, true);
    // The button is held for two frames but must report DOWN once: the list below has exactly one
    // DOWN and one UP, in that order, with no repeat for the second frame.
    Steps(2);
    engine::Input::InjectMouseButton(0, false);
    Steps(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fire, (std::vector<int>{static_cast<int>(ButtonTriggerType::DOWN),
                                      static_cast<int>(ButtonTriggerType::UP)}));
    EventManager::RemoveListener("FIRE_COMMAND", this, HandlerId{3});
}

TEST_F(PauseFlowTest, TheArmoryOpensFromTheMenuWithoutTheStageButtonsAndItsBackReturnsToTheMap) {
    struct Way {
        const char* name;
        std::function<void()> back;
    };
    // On the map the button named ResumeButton is the way back, as its text checked below shows;
    // both ways must leave the armory in the same state.
    const Way ways[] = {
        {"the back button", [this] { Click("ResumeButton"); }},
        {"Escape", [this] { Press(engine::KeyCode::Escape); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Click("ArmoryButton");
        ASSERT_TRUE(Shows(CanvasSignatures::ARMORY_CANVAS));
        EXPECT_EQ(Armory().CurrentSelectedID(), UIArmoryCanvas::WEAPON_TAB);
        // The same two paths are expected to be active in the stage at the end of this test, which
        // proves that they name real buttons.
        EXPECT_FALSE(Active("ArmoryFooter/PauseTurretsButton")) << "no stage to place turrets in";
        EXPECT_FALSE(Active("ArmoryFooter/LeaveStageButton")) << "no stage to leave";
        EXPECT_TRUE(Active("ArmoryFooter/PauseSettingsButton"));
        EXPECT_EQ(TextOf("ArmoryHeader/ResumeButton"), "Back");
        // Checked first, as the lines below go through the reference.
        ASSERT_NE(Armory().weaponViewer.Get(), nullptr);
        EXPECT_TRUE(Armory().weaponViewer->IsShown()) << "the weapon preview turns while the armory is open";
        way.back();
        EXPECT_TRUE(Shows(CanvasSignatures::MENU_CANVAS));
        EXPECT_FALSE(Armory().weaponViewer->IsShown());
        EXPECT_EQ(Armory().CurrentSelectedID(), -1) << "a closed armory has no tab open";
        // Going back must take off what opening the armory put on the stack, so the second way
        // starts from the same state as the first.
        EXPECT_TRUE(m_UI->TransitionStack().Empty());
    }

    Fight();
    // Opened from a stage, the same window offers the stage buttons and changes the text of its
    // first button from "Back" to "Resume".
    Press(engine::KeyCode::I);
    EXPECT_TRUE(Active("ArmoryFooter/PauseTurretsButton"));
    EXPECT_TRUE(Active("ArmoryFooter/LeaveStageButton"));
    EXPECT_EQ(TextOf("ArmoryHeader/ResumeButton"), "Resume");
}

TEST_F(PauseFlowTest, ATabButtonOpensItsTabAloneAndColoursTheTabsTextsAndUnderlines) {
    Click("ArmoryButton");
    UIArmoryCanvas& armory = Armory();
    // The tab ids are used as indexes into this list below, so its size is settled before anything
    // reads from it.
    ASSERT_EQ(armory.m_Canvases.size(), 2u);
    // Checks both tabs every time, the closed one as well as the open one, so a tab left open or
    // still coloured as selected fails too.
    const auto expectTab = [&](int open) {
        EXPECT_EQ(armory.CurrentSelectedID(), open);
        for (int id : {UIArmoryCanvas::WEAPON_TAB, UIArmoryCanvas::TURRET_TAB}) {
            SCOPED_TRACE("tab " + std::to_string(id));
            EXPECT_EQ(armory.m_Canvases[static_cast<std::size_t>(id)]->IsOpen(), id == open);
            const engine::Vec4 colour = id == open ? m_UI->SelectedBorderColor() : m_UI->UnselectedBorderColor();
            const bool weapons = id == UIArmoryCanvas::WEAPON_TAB;
            EXPECT_EQ((weapons ? armory.m_WeaponTabText : armory.m_TurretTabText)->Color(), colour);
            EXPECT_EQ((weapons ? armory.m_WeaponTabUnderline : armory.m_TurretTabUnderline)->Color(), colour);
        }
    };
    expectTab(UIArmoryCanvas::WEAPON_TAB);
    Click("TurretTabButton");
    expectTab(UIArmoryCanvas::TURRET_TAB);
    // A click on the tab that is already open must leave it open, not toggle it shut.
    Click("TurretTabButton");
    expectTab(UIArmoryCanvas::TURRET_TAB);
    // With two tabs the ids are 0 and 1, so 2 is the first one out of range; it has to be ignored
    // and the open tab kept.
    armory.SelectTab(2);
    expectTab(UIArmoryCanvas::TURRET_TAB);
    Click("WeaponTabButton");
    expectTab(UIArmoryCanvas::WEAPON_TAB);

    // Leaves from the turret tab, so that coming back on the weapon tab below shows that a
    // reopened armory starts afresh instead of recalling its last tab.
    Click("TurretTabButton");
    Click("PauseSettingsButton");
    for (const auto& tab : armory.m_Canvases) {
        EXPECT_FALSE(tab->IsOpen()) << "closing the armory closes its tab";
    }
    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(Shows(CanvasSignatures::ARMORY_CANVAS));
    expectTab(UIArmoryCanvas::WEAPON_TAB);
}

TEST_F(PauseFlowTest, TheTurretTabShowsTheStoresFourTurretsWithTheChosenOneFramed) {
    Click("ArmoryButton");
    Click("TurretTabButton");
    const auto* tab = m_Engine->FindObjectOfType<UITurretArmoryEventMediator>();
    ASSERT_NE(tab, nullptr);
    const std::vector<UISelectableTurretItemSlot*> slots = tab->ActualTurretList();
    const std::vector<StoreInfo*>& store = TurretInfo::dict().begin()->second->StoreInfos();
    // Settled before the loop, which uses each slot's index to read the store's list as well.
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(UITurretArmoryEventMediator::TURRET_CLASS_COUNT));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->GetSceneObject().Name(), "TurretArmorySlot" + std::to_string(i));
        // Compares pointers: the slot has to show the store's own entry, not one that looks the
        // same.
        EXPECT_EQ(slots[i]->Info(), store[i]) << "in the store's order";
        EXPECT_EQ(slots[i]->GetSceneObject().Find("Name")->GetComponent<engine::Text>()->GetText(), store[i]->Name());
    }
    // Each frame must be shown exactly when the slot's id is the chosen one, so a frame left on
    // the previous choice fails as well as a missing one.
    const auto expectFramed = [&](int id) {
        EXPECT_EQ(tab->CurrentSelectedTurretID(), id);
        for (const UISelectableTurretItemSlot* slot : slots) {
            EXPECT_EQ(slot->IsFrameShown(), slot->Info()->ID() == id) << slot->Info()->Name();
        }
    };
    expectFramed(UITurretArmoryEventMediator::INITIAL_TURRET_ID);
    Click("TurretArmorySlot0");
    expectFramed(slots[0]->Info()->ID());
    // Unlike the open tab, the chosen turret outlasts closing the armory. The slots fetched above
    // are used again here, so the check relies on the armory keeping its slot objects.
    Click("ResumeButton");
    Click("ArmoryButton");
    Click("TurretTabButton");
    expectFramed(slots[0]->Info()->ID());
}

TEST_F(PauseFlowTest, TheTurretTabSellsOnlyInAStageAndItsPurchaseLeadsToThePlacement) {
    // Given before anything else, so that the refusal between stages cannot be put down to a lack
    // of money.
    Press(engine::KeyCode::K); // the developer's money
    Click("ArmoryButton");
    Click("TurretTabButton");
    engine::EventSystem& events = m_Engine->GetOrAddSystem<engine::EventSystem>();
    // Calls the event system directly, because here the click is meant to fail and the Click
    // helper would report that as an error.
    EXPECT_FALSE(events.ClickByName("PurchaseButton0").IsOk()) << "between stages a turret is only looked at";
    Click("ResumeButton");

    Fight();
    Press(engine::KeyCode::I);
    Click("TurretTabButton");
    // A purchase takes two steps: the button raises a popup, and accepting it buys the turret and
    // opens the inventory canvas for its placement.
    Click("PurchaseButton0");
    Click("PurchasePopupAcceptButton");
    EXPECT_TRUE(Shows(CanvasSignatures::INVENTORY_CANVAS));
    // Compares the whole list, so a turret bought twice would fail too. The first purchase button
    // sells the turret that is chosen at the start.
    EXPECT_EQ(m_Mission->PurchasedTurretArray(),
              std::vector<TurretInfo*>{TurretInfo::Find(UITurretArmoryEventMediator::INITIAL_TURRET_ID)});
    // Leads back to the armory rather than to the fight, with the stage still paused throughout.
    Click("TurretPlacementBackButton");
    EXPECT_TRUE(Shows(CanvasSignatures::ARMORY_CANVAS));
    EXPECT_TRUE(Paused());
}

TEST_F(PauseFlowTest, TheArmorysMoneyShowsOnTheMapAfterAStageThatWasPausedAndResumed) {
    Fight();
    Press(engine::KeyCode::I);
    Press(engine::KeyCode::I); // the resume hides the armory's count with the armory
    for (int wave = 0; wave < 3; ++wave) { // stage 1's waves
        m_Mission->OnWaveCleared();
    }
    StepUntil([] { return engine::Time::TimeScale() == 0.0f; });
    Steps(FADE_OUT_FRAMES);
    Click("StatisticsConfirmButton");
    // The menu has to be up and the stage over, or the armory opened next would be the pause of a
    // stage and not the map's.
    StepUntil([this] { return Shows(CanvasSignatures::MENU_CANVAS) && !m_Mission->InGame(); });
    Click("ArmoryButton");
    const engine::Text* amount = ArmoryObject("ArmoryHeader/ArmoryMoney/Amount")->GetComponent<engine::Text>();
    // The count was hidden once by the resume, so the text component must be enabled again; the
    // right amount in a disabled text would not be seen.
    EXPECT_TRUE(amount->Enabled());
    EXPECT_EQ(amount->GetText(), std::to_string(Managers::EconomyManager.Get()->CurrentMoney()));
}

TEST_F(PauseFlowTest, ThePauseScreenLaysItselfOutAgainWhenTheWindowIsResized) {
    Fight();
    Press(engine::KeyCode::I);
    Steps(FADE_OUT_FRAMES); // the window's opening pop
    // Returns a value, so it cannot use ASSERT, which needs a void function. A missing object is
    // reported here and yields an empty rectangle; without that report it would pass the overlap
    // checks, as an empty rectangle meets nothing.
    const auto rectOf = [this](std::string_view path) {
        engine::SceneObject* object = m_Engine->Find("ArmoryCanvas/ArmoryWindow/" + std::string(path));
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? engine::RectTransform::Of(*object).ScreenRect() : engine::Rect{};
    };
    // Half a pixel of slack on each side keeps rounding in the layout from counting as an
    // overflow.
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.X >= outer.X - 0.5f && inner.XMax() <= outer.XMax() + 0.5f && inner.Y >= outer.Y - 0.5f &&
               inner.YMax() <= outer.YMax() + 0.5f;
    };
    // The first name in each band is the strip itself, the others are its children and are looked
    // up below it.
    const std::vector<std::vector<std::string>> bands = {
        {"ArmoryHeader", "ResumeButton", "WeaponTabButton", "TurretTabButton", "ArmoryMoney"},
        {"ArmoryFooter", "PauseTurretsButton", "PauseSettingsButton", "LeaveStageButton"},
    };
    // Covers a wide, a squarer and a very wide screen, then a small one where the buttons have the
    // least room.
    for (const auto& [width, height] :
         {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(engine::Screen::SetSize(width, height).IsOk());
        // One frame is all the layout gets. The stage is still paused, so it must not depend on
        // running game time.
        Steps(1);
        const engine::Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        const engine::Rect tabs = rectOf("TabArea");
        for (const std::vector<std::string>& band : bands) {
            const engine::Rect strip = rectOf(band.front());
            EXPECT_TRUE(inside(strip, screen)) << band.front();
            EXPECT_NEAR(strip.Width, static_cast<float>(width), 1.0f) << band.front() << " spans the screen";
            EXPECT_TRUE(strip.Intersect(tabs).IsEmpty()) << "the tab area stays clear of " << band.front();
            for (std::size_t i = 1; i < band.size(); ++i) {
                const engine::Rect button = rectOf(band.front() + "/" + band[i]);
                EXPECT_TRUE(inside(button, strip)) << band[i];
                // Starts after i, so each pair is compared once: the header's four elements make
                // six pairs, the footer's three make three.
                for (std::size_t k = i + 1; k < band.size(); ++k) {
                    EXPECT_TRUE(button.Intersect(rectOf(band.front() + "/" + band[k])).IsEmpty())
                        << band[i] << " and " << band[k];
                }
            }
        }
        EXPECT_TRUE(inside(tabs, screen));
    }
    // After four resizes the pause must still work: its button is found, and the fight goes on.
    Click("ResumeButton");
    EXPECT_TRUE(Fighting());
}

} // namespace
} // namespace bulwark
