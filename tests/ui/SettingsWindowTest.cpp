/*
 * Checks that the settings window, the PreferencesManager behind it and the preference file agree.
 * The tests call Start() themselves; it drops any running engine, reopens the file and builds the
 * preferences and then the window. A second Start() within a test therefore plays a restart over
 * what the first run saved. Controls are looked up by their path under the settings panel, and the
 * tests compare what they show with the stored keys and the events they name.
 */
#include "scenes/SettingsCanvasBuilder.h"

#include "ui/UISlider.h"
#include "ui/UISprites.h"
#include "ui/UIToggleButton.h"

#include "core/EventManager.h"
#include "core/PreferencesManager.h"
#include "core/events/UIEvents.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bulwark {
namespace {

using ::testing::ElementsAre;

// The settings window with the preferences behind it, started over a preference file as the game
// starts: the preferences first, then the screens.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Nothing is started yet, since each test decides when to call Start(). The process id in the
    // file name keeps test processes running side by side apart, and a file left under the same
    // name is removed so that the first start finds no saved choices.
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        UISprites::Load();
        m_PrefsFile = std::filesystem::temp_directory_path() /
                      ("bulwark_settings_" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(m_PrefsFile);
    }
    // The engine goes first, so no component is still running when the preferences are cleared and
    // their file is deleted.
    void TearDown() override {
        Stop();
        engine::Prefs::Reset();
        std::filesystem::remove(m_PrefsFile);
    }
    // Calling it again is a restart: the old engine is destroyed and the preferences are reset
    // before the file is opened, so the values shown afterwards come from the file and not from
    // memory.
    void Start() {
        Stop();
        engine::Prefs::Reset();
        (void)engine::Prefs::Open(m_PrefsFile);
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->BuildRootScene([this](engine::Scene& scene) {
            scene.CreateObject("Preferences").AddComponent<PreferencesManager>();
            engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            m_Back = &BuildSettingsWindowContent(canvas);
        });
        // One frame runs before a test looks at the controls.
        m_Engine->Step(1.0f / 60.0f);
    }
    // The components are destroyed while the event manager still has its listeners, and only then
    // is it reset. Resetting an empty pointer does nothing, so this may be called before the first
    // start and twice in a row.
    void Stop() {
        m_Engine.reset();
        EventManager::ResetForTesting();
    }
    // The path is relative to the panel: "SoundRow/Toggle" looks up
    // "Canvas/SettingsPanel/SoundRow/Toggle". Googletest's fatal assertions need a void function,
    // so the checks here only report. The object has to exist and carry a T, because a reference
    // is returned.
    template <typename T>
    [[nodiscard]] T& Control(const char* object) const {
        const engine::SceneObject* found = m_Engine->Find(std::string("Canvas/SettingsPanel/") + object);
        EXPECT_NE(found, nullptr) << object;
        T* control = found != nullptr ? found->GetComponent<T>() : nullptr;
        EXPECT_NE(control, nullptr) << object;
        return *control;
    }
    // Reads the game's own UIToggleButton, while ToggleOf gives the engine's Toggle on the same
    // object, the one that takes the press.
    [[nodiscard]] bool IsOn(const char* row) const {
        return Control<UIToggleButton>((std::string(row) + "/Toggle").c_str()).IsOn();
    }
    [[nodiscard]] engine::Toggle& ToggleOf(const char* row) const {
        return Control<engine::Toggle>((std::string(row) + "/Toggle").c_str());
    }

    std::filesystem::path m_PrefsFile;
    std::unique_ptr<engine::Engine> m_Engine;
    // Points into the scene owned by m_Engine, so it is valid only until the next Stop(); Start()
    // sets it anew.
    engine::Button* m_Back = nullptr;
};

TEST_F(SettingsWindowTest, TheControlsShowTheDefaultsOnAFirstStart) {
    Start();
    EXPECT_TRUE(IsOn("SoundRow"));
    EXPECT_TRUE(IsOn("MusicRow"));
    EXPECT_FALSE(IsOn("AmbianceRow"));
    EXPECT_FLOAT_EQ(Control<engine::Slider>("SensitivityRow/Slider").Value(),
                    PreferencesManager::DEFAULT_MOUSE_SENSITIVITY);
    EXPECT_EQ(Control<engine::Text>("LanguageRow/Dropdown/Caption").GetText(), "English");
    EXPECT_EQ(LanguageOptions(), std::vector<std::string>{"English"}) << "every language of the text table";
    EXPECT_EQ(m_Back->GetSceneObject().Name(), "SettingsBackButton");
}

TEST_F(SettingsWindowTest, ChoicesAreSavedAndShownAgainAfterARestart) {
    Start();
    // Each press flips a default: music and sound go off, ambiance goes on. All three saved values
    // thus differ from the defaults, and a restart that ignored the file would be noticed.
    ASSERT_TRUE(ToggleOf("MusicRow").Press());
    ASSERT_TRUE(ToggleOf("AmbianceRow").Press());
    ASSERT_TRUE(ToggleOf("SoundRow").Press());
    Control<engine::Slider>("SensitivityRow/Slider").SetValue(0.6f);
    // A toggle switched off is stored as -1 and one switched on as 1.
    EXPECT_EQ(engine::Prefs::GetInt(PreferencesManager::MUSIC_ENABLED_KEY), -1);
    EXPECT_EQ(engine::Prefs::GetInt(PreferencesManager::AMBIANCE_ENABLED_KEY), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PreferencesManager::MAIN_SOUND_ENABLED_KEY), -1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(PreferencesManager::MOUSE_SENSITIVITY_KEY), 0.6f);

    Start(); // a new run reads the file
    EXPECT_FALSE(IsOn("MusicRow"));
    // The picture is compared as well as the state, because a toggle restored from the file must
    // also be drawn that way without being pressed.
    EXPECT_EQ(Control<engine::Image>("MusicRow/Toggle").GetSprite(), UISprites::Get("ToggleOff"));
    EXPECT_EQ(Control<engine::Image>("AmbianceRow/Toggle").GetSprite(), UISprites::Get("ToggleOn"));
    EXPECT_TRUE(IsOn("AmbianceRow"));
    EXPECT_FALSE(IsOn("SoundRow"));
    EXPECT_FLOAT_EQ(Control<engine::Slider>("SensitivityRow/Slider").Value(), 0.6f);
}

TEST_F(SettingsWindowTest, EachControlNamesTheEventItRaises) {
    Start();
    // The label is the name of the raised event. ElementsAre accepts exactly one, so a missing
    // binding and a second one both fail.
    EXPECT_THAT(ToggleOf("SoundRow").OnValueChanged().Labels(), ElementsAre("UI_TOGGLE_SOUND"));
    EXPECT_THAT(ToggleOf("MusicRow").OnValueChanged().Labels(), ElementsAre("UI_TOGGLE_MUSIC"));
    EXPECT_THAT(ToggleOf("AmbianceRow").OnValueChanged().Labels(), ElementsAre("UI_TOGGLE_AMBIANCE"));
    EXPECT_THAT(Control<engine::Slider>("SensitivityRow/Slider").OnValueChanged().Labels(),
                ElementsAre("UI_MOUSE_SENSITIVITY_CHANGED"));
    EXPECT_THAT(Control<engine::Dropdown>("LanguageRow/Dropdown").OnValueChanged().Labels(),
                ElementsAre("UI_LANGUAGE_CHANGED"));
}

} // namespace
} // namespace bulwark
