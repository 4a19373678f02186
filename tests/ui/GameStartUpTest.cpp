/*
 * Boots the real root scene frame by frame and checks what a player meets first: the loading
 * screen, its return after a game reset, and settings that have to survive a restart. The fixture
 * holds one preference file path per test. StartAndLoad drops the running engine, resets the bus
 * and the preferences, opens that file and steps until LOADING_FINISHED arrives. Listeners for
 * that event go in before Start, so an early finish is not missed. Calling StartAndLoad twice in
 * one test stands for quitting the game and starting it again.
 */
#include "ui/UICanvasBase.h"
#include "ui/UIManager.h"
#include "ui/UISceneLoader.h"
#include "ui/UIToggleButton.h"

#include "core/Managers.h"
#include "core/PreferencesManager.h"
#include "core/events/UIEvents.h"

#include "core/EventManager.h"
#include "core/events/LoadingEvents.h"
#include "core/events/SaveEvents.h"
#include "scenes/RealGameFixture.h"
#include "scenes/RootSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bulwark {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// 600 frames of 1/60 s give a start-up ten seconds of game time before a test gives up.
constexpr int START_UP_FRAME_LIMIT = 600;

// The real game's root scene started in a fresh data folder.
class GameStartUpTest : public test::RealGameFixture {
protected:
    GameStartUpTest() : RealGameFixture("bulwark_ui_start_up") {}

    void SetUp() override {
        RealGameFixture::SetUp();
        m_PrefsFile = m_DataDir / "prefs.json";
    }
    // Builds the scene without stepping it, so a caller can still look at the state before the
    // first frame.
    void Start() {
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->BuildRootScene(&BuildRootScene);
    }
    // A run of the game over the preference file, up to the end of its start-up.
    void StartAndLoad() {
        // The old engine goes first, so its scene is torn down while the bus and the preferences
        // are still those of its own run.
        m_Engine.reset();
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        (void)engine::Prefs::Open(m_PrefsFile);
        // A member, not a local: the listener stays for later start-ups (a game reset) of the run.
        m_LoadingFinished = false;
        // Added after the bus reset and before Start, so that it belongs to the new run and hears
        // its first frame.
        EventManager::AddListener(LoadingEvents::LOADING_FINISHED, this, HandlerId{2},
                                  [this] { m_LoadingFinished = true; });
        Start();
        for (int frame = 0; frame < START_UP_FRAME_LIMIT && !m_LoadingFinished; ++frame) {
            m_Engine->Step(FRAME);
        }
        ASSERT_TRUE(m_LoadingFinished) << "the start-up never finished loading";
        m_Engine->Step(FRAME);
    }
    // The path is relative to the settings panel, as in "MusicRow/Toggle"; a path that leads to no
    // object gives null.
    template <typename T>
    [[nodiscard]] T* Settings(const std::string& path) const {
        engine::SceneObject* object = m_Engine->Find("SettingsCanvas/SettingsWindow/SettingsPanel/" + path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    std::filesystem::path m_PrefsFile;
    bool m_LoadingFinished = false;
};

TEST_F(GameStartUpTest, TheLoadingScreenIsUpFromTheFirstFrameUntilTheStartUpsLoadingEnds) {
    // Stays -1 until the first finish, then holds the index of the frame that raised it; the
    // callback reads `frame` by reference while Step runs.
    int finishedAt = -1;
    int frame = 0;
    EventManager::AddListener(LoadingEvents::LOADING_FINISHED, this, HandlerId{1}, [&] {
        if (finishedAt < 0) {
            finishedAt = frame;
        }
    });
    Start();
    const UISceneLoader* loader = m_Engine->FindObjectOfType<UISceneLoader>();
    ASSERT_NE(loader, nullptr);
    const engine::Canvas* canvas = loader->GetSceneObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (; frame < START_UP_FRAME_LIMIT && finishedAt < 0; ++frame) {
        m_Engine->Step(FRAME);
        // The finish may come inside this very step, and the screen may then be gone already, so
        // that frame is not checked.
        if (finishedAt < 0) {
            ASSERT_TRUE(loader->IsLoading()) << "frame " << frame;
            const auto shown = engine::Canvas::ShownRootCanvases();
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(shown.back(), canvas) << "frame " << frame << ": the loading screen is on top";
        }
    }
    ASSERT_GE(finishedAt, 0) << "the start-up never finished loading";
    EXPECT_FALSE(loader->IsLoading());
    m_Engine->Step(FRAME);
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(GameStartUpTest, TheLoadingScreenOfAGameResetClosesWhenTheResetsStartUpEnds) {
    StartAndLoad();
    const UISceneLoader* loader = m_Engine->FindObjectOfType<UISceneLoader>();
    ASSERT_FALSE(loader->IsLoading());
    EventManager::NotifyEvent(SaveEvents::GAME_RESET);
    bool shown = false;
    // The loader is idle when the loop begins, so testing IsLoading alone would end it at once. It
    // runs until the screen has been seen and has gone again.
    for (int frame = 0; frame < START_UP_FRAME_LIMIT && (!shown || loader->IsLoading()); ++frame) {
        m_Engine->Step(FRAME);
        shown = shown || loader->IsLoading();
    }
    EXPECT_TRUE(shown) << "the reset's start-up shows the loading screen";
    EXPECT_FALSE(loader->IsLoading()) << "and closes it again";
}

TEST_F(GameStartUpTest, TheSettingsScreenOpensFromTheMenuGoesBackAndItsChoicesOutliveARestart) {
    StartAndLoad();
    const UICanvasBase* canvas = m_Engine->Find("SettingsCanvas")->GetComponent<UICanvasBase>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->IsOpen()) << "hidden until asked for";
    engine::Button* menuSettings = m_Engine->Find("SettingsButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(menuSettings->Press()); // the main menu's button
    m_Engine->Step(FRAME);
    EXPECT_TRUE(canvas->IsOpen());
    EXPECT_EQ(canvas->ActiveWindowSignature(), "SETTINGS_WINDOW");
    EXPECT_TRUE(Managers::UIManager->IsCanvasActive("SETTINGS_CANVAS"));

    ASSERT_NE(Settings<engine::Toggle>("MusicRow/Toggle"), nullptr);
    ASSERT_TRUE(Settings<engine::Toggle>("MusicRow/Toggle")->Press());
    ASSERT_TRUE(Settings<engine::Toggle>("AmbianceRow/Toggle")->Press());
    Settings<engine::Slider>("SensitivityRow/Slider")->SetValue(0.8f);
    // Music starts on and ambiance off, so one press each stores opposite values: -1 for off and 1
    // for on.
    EXPECT_EQ(engine::Prefs::GetInt(PreferencesManager::MUSIC_ENABLED_KEY), -1);
    EXPECT_EQ(engine::Prefs::GetInt(PreferencesManager::AMBIANCE_ENABLED_KEY), 1);
    ASSERT_TRUE(Settings<engine::Button>("SettingsBackButton")->Press());
    m_Engine->Step(FRAME);
    EXPECT_TRUE(Managers::UIManager->IsCanvasActive("MENU_CANVAS")) << "back where it was opened from";
    EXPECT_FALSE(canvas->IsOpen());

    // This destroys the first run's engine, and `canvas` and `menuSettings` with it; the checks
    // below look each widget up anew.
    StartAndLoad();
    EXPECT_FALSE(Settings<UIToggleButton>("MusicRow/Toggle")->IsOn());
    EXPECT_TRUE(Settings<UIToggleButton>("AmbianceRow/Toggle")->IsOn());
    EXPECT_TRUE(Settings<UIToggleButton>("SoundRow/Toggle")->IsOn());
    EXPECT_FLOAT_EQ(Settings<engine::Slider>("SensitivityRow/Slider")->Value(), 0.8f);
}

} // namespace
} // namespace bulwark
