/*
 * Runs the command and preference components in a real engine, frame by frame, and watches the
 * events they raise. For commands, a button event goes in over the EventManager and the action
 * event it leads to is counted, either at once or on later frames. For preferences, a started
 * component raises the stored settings as events and stores those that change. The event bus and
 * the preference store are shared by the whole process, so both fixtures reset what they use
 * before and after each test.
 */
#include "core/CommandManager.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/PreferencesManager.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bulwark {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// Starts a CommandManager and counts the action events it raises, by name.
class CommandManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        // The listeners share one owner, so a different id for each keeps them distinct.
        std::uint32_t id = 0;
        for (const char* name : {"FIRE_COMMAND_CONCRETE", "AIM_COMMAND_CONCRETE", "RELOAD_COMMAND_CONCRETE", "JUMP"}) {
            EventManager::AddListener(name, this, HandlerId{++id}, [this, name] { ++raised[name]; });
        }
        commands = &engine.CreateObject("Managers").AddComponent<CommandManager>();
        // Init runs as a routine over frames, not as a plain call. The two steps let it finish,
        // and the clear drops anything raised meanwhile, so tests count from zero.
        commands->StartRoutine(commands->Init());
        engine.Step(FRAME_SECONDS);
        engine.Step(FRAME_SECONDS);
        raised.clear();
    }
    void TearDown() override { EventManager::ResetForTesting(); }

    // Plays the part of the input code: the event carries the button's name, and the action
    // travels in it as payload.
    void Press(const char* button, const char* action, ButtonTriggerType type) {
        EventManager::NotifyInputEvent(button, action, type);
    }

    engine::Engine engine;
    // Belongs to the engine's object and is not freed here; it dangles once that object is
    // destroyed.
    CommandManager* commands = nullptr;
    std::map<std::string, int> raised;
};

TEST_F(CommandManagerTest, AHeldButtonRaisesItsActionEveryFrameAndAClickOnce) {
    ASSERT_TRUE(commands->IsReady());
    // Pressing raises nothing by itself: three frames give exactly three raises, and the release
    // stops them before the fourth.
    Press("FIRE_COMMAND", "FIRE_COMMAND_CONCRETE", ButtonTriggerType::DOWN);
    for (int i = 0; i < 3; ++i) {
        engine.Step(FRAME_SECONDS);
    }
    Press("FIRE_COMMAND", "FIRE_COMMAND_CONCRETE", ButtonTriggerType::UP);
    engine.Step(FRAME_SECONDS);
    EXPECT_EQ(raised["FIRE_COMMAND_CONCRETE"], 3);

    Press("RELOAD_COMMAND", "RELOAD_COMMAND_CONCRETE", ButtonTriggerType::CLICK);
    // A click is raised inside the notification, before a frame has run, and is not kept as held,
    // so the next frame adds nothing.
    EXPECT_EQ(raised["RELOAD_COMMAND_CONCRETE"], 1);
    engine.Step(FRAME_SECONDS);
    EXPECT_EQ(raised["RELOAD_COMMAND_CONCRETE"], 1);
    EXPECT_FALSE(commands->IsHeld("RELOAD_COMMAND_CONCRETE"));
}

// The action name comes from the payload, so one that does not belong to the button is still
// raised while held.
TEST_F(CommandManagerTest, AnUnknownActionHeldDownIsRaisedUntilReleased) {
    Press("AIM_COMMAND", "JUMP", ButtonTriggerType::DOWN);
    engine.Step(FRAME_SECONDS);
    engine.Step(FRAME_SECONDS);
    EXPECT_EQ(raised["JUMP"], 2);
    Press("AIM_COMMAND", "JUMP", ButtonTriggerType::UP);
    engine.Step(FRAME_SECONDS);
    EXPECT_EQ(raised["JUMP"], 2);
}

// GAME_RESET runs Init again; the button events must still reach the manager once, and none after
// it is destroyed.
TEST_F(CommandManagerTest, ASecondInitListensOnceAndDestroyingStopsListening) {
    commands->StartRoutine(commands->Init());
    engine.Step(FRAME_SECONDS);
    engine.Step(FRAME_SECONDS);
    Press("RELOAD_COMMAND", "RELOAD_COMMAND_CONCRETE", ButtonTriggerType::CLICK);
    // A second set of listeners would have made this 2.
    EXPECT_EQ(raised["RELOAD_COMMAND_CONCRETE"], 1);

    engine.Destroy(commands->GetSceneObject());
    // A frame runs after Destroy() before the click is sent. The count staying at 1 shows that the
    // destroyed manager no longer gets the event.
    engine.Step(FRAME_SECONDS);
    Press("RELOAD_COMMAND", "RELOAD_COMMAND_CONCRETE", ButtonTriggerType::CLICK);
    EXPECT_EQ(raised["RELOAD_COMMAND_CONCRETE"], 1);
}

TEST_F(CommandManagerTest, ResetStatusReleasesEveryAction) {
    Press("FIRE_COMMAND", "FIRE_COMMAND_CONCRETE", ButtonTriggerType::DOWN);
    commands->ResetStatus();
    engine.Step(FRAME_SECONDS);
    // Reading a missing key of the map inserts 0, so an action that was never raised compares as
    // 0.
    EXPECT_EQ(raised["FIRE_COMMAND_CONCRETE"], 0);
}

// The state of play as the mission would publish it, paused or not.
class FakePlay final : public engine::Component, public PlayState {
public:
    // Starts paused, so the hold test presses its button during a pause.
    bool paused = true;
    [[nodiscard]] bool InGame() const override { return true; }
    [[nodiscard]] bool IsPaused() const override { return paused; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override { return std::nullopt; }
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override { return std::nullopt; }
};

TEST_F(CommandManagerTest, AHeldActionWaitsWhilePlayIsPausedAndAClickDoesNot) {
    FakePlay& play = engine.CreateObject("Mission").AddComponent<FakePlay>();
    Managers::PlayState = &play;
    Press("FIRE_COMMAND", "FIRE_COMMAND_CONCRETE", ButtonTriggerType::DOWN);
    engine.Step(FRAME_SECONDS);
    engine.Step(FRAME_SECONDS);
    // Two frames pass while paused and the held action stays silent.
    EXPECT_EQ(raised["FIRE_COMMAND_CONCRETE"], 0);
    EXPECT_TRUE(commands->IsHeld("FIRE_COMMAND_CONCRETE")) << "the pause holds the button, it does not release it";
    Press("RELOAD_COMMAND", "RELOAD_COMMAND_CONCRETE", ButtonTriggerType::CLICK);
    EXPECT_EQ(raised["RELOAD_COMMAND_CONCRETE"], 1);

    play.paused = false;
    engine.Step(FRAME_SECONDS);
    // One frame, one raise: the two paused frames are not made up for.
    EXPECT_EQ(raised["FIRE_COMMAND_CONCRETE"], 1);
    // The engine owns the fake and dies with the fixture; the global pointer must not outlive it
    // into the next test.
    Managers::PlayState.Reset();
}

// Clears the stored settings around each test, so the first start in a test finds none.
class PreferencesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
    }
    void TearDown() override {
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
    }

    // Starts a fresh engine with the settings component and records the raises of its first frame.
    std::vector<std::string> StartOnce() {
        // Handlers of an earlier call refer to that call's own `seen`, which no longer exists, so
        // they must go before anything is raised.
        EventManager::ResetForTesting();
        std::vector<std::string> seen;
        EventManager::AddListener<bool>("UI_TOGGLE_SOUND", this, HandlerId{1}, [&](bool on) { seen.push_back(on ? "sound on" : "sound off"); });
        EventManager::AddListener<bool>("UI_TOGGLE_MUSIC", this, HandlerId{2}, [&](bool on) { seen.push_back(on ? "music on" : "music off"); });
        EventManager::AddListener<bool>("UI_TOGGLE_AMBIANCE", this, HandlerId{3}, [&](bool on) { seen.push_back(on ? "ambiance on" : "ambiance off"); });
        EventManager::AddListener<float>("UI_MOUSE_SENSITIVITY_CHANGED", this, HandlerId{4},
                                         [&](float v) { seen.push_back("sensitivity " + std::to_string(v)); });
        EventManager::AddListener<int>("UI_LANGUAGE_CHANGED", this, HandlerId{5}, [&](int v) { seen.push_back("language " + std::to_string(v)); });
        // Declared after `seen`, so it is destroyed first, while the list its handlers write to
        // still exists.
        engine::Engine engine;
        engine.CreateObject("Preferences").AddComponent<PreferencesManager>();
        engine.Step(FRAME_SECONDS);
        return seen;
    }
};

TEST_F(PreferencesManagerTest, AFirstStartRaisesTheDefaultsAndStoresThem) {
    // The order of the raises counts too. Language is absent because nothing was chosen yet, and
    // std::to_string prints six decimals, hence 0.220000.
    EXPECT_EQ(StartOnce(), (std::vector<std::string>{"sound on", "music on", "ambiance off", "sensitivity 0.220000"}));
    EXPECT_EQ(engine::Prefs::GetInt("MAIN_SOUND_ENABLED"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("MUSIC_ENABLED"), 1);
    // Off is stored as -1, not as 0.
    EXPECT_EQ(engine::Prefs::GetInt("AMBIANCE_ENABLED"), -1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MOUSE_SENSITIVITY"), 0.22f);
    EXPECT_FALSE(engine::Prefs::HasKey("LANGUAGE"));
}

TEST_F(PreferencesManagerTest, ChangedSettingsAreStoredAndRaisedOnTheNextStart) {
    {
        engine::Engine engine;
        engine.CreateObject("Preferences").AddComponent<PreferencesManager>();
        // Sent before any frame has run, so the component has to be listening as soon as it is
        // added.
        EventManager::NotifyEvent<bool>("UI_TOGGLE_MUSIC", false);
        EventManager::NotifyEvent<int>("UI_LANGUAGE_CHANGED", 0);
    }
    EXPECT_EQ(engine::Prefs::GetInt("MUSIC_ENABLED"), -1);
    // Answers from the stored value, as the component and its engine are already gone.
    EXPECT_FALSE(PreferencesManager::IsMusicOn());
    const auto seen = StartOnce();
    // A stored language is raised ahead of the other settings, which moves music from index 1 to
    // index 2. The value 0 counts as a choice; what matters is that the key exists.
    EXPECT_EQ(seen.front(), "language 0");
    EXPECT_EQ(seen[2], "music off");
}

} // namespace
} // namespace bulwark
