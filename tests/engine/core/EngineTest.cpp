/*
 * Steps an Engine by hand and checks the order of phases in a frame, the clock, the loading and
 * unloading of scenes, and the app notifications sent to components. For the order test a system
 * and a component write into one shared journal, so their callbacks can be compared as a single
 * sequence. Each test builds its own Engine, while Time is read through static calls.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Adds a label to the journal for each engine phase it is called in. It only refers to the
// journal, which therefore has to outlive it.
class Order : public EngineSystem {
public:
    std::vector<std::string>& journal;
    explicit Order(std::vector<std::string>& j) : journal(j) {}
    void OnInput() override { journal.push_back("input"); }
    void OnPhysicsStep(float) override { journal.push_back("physics"); }
    void OnTweens() override { journal.push_back("tweens"); }
    void OnAnimation() override { journal.push_back("animation"); }
    void OnNavigation() override { journal.push_back("navigation"); }
    void OnRender() override { journal.push_back("render"); }
    void OnFrameEnd() override { journal.push_back("frame end"); }
};

// The component's side of the same journal. The pointer is set after AddComponent has made the
// object, and must be set before the first Step, because the hooks use it without a check.
class Phases : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnStart() override { journal->push_back("start"); }
    void OnFrame() override { journal->push_back("frame"); }
    void OnLateFrame() override { journal->push_back("late"); }
    void OnPhysicsStep() override { journal->push_back("component physics"); }
};

TEST(EngineTest, OneFrameRunsItsPhasesInOrder) {
    Engine engine;
    std::vector<std::string> journal;
    Order order(journal);
    engine.AddSystem(order);
    engine.CreateObject("A").AddComponent<Phases>().journal = &journal;
    // A frame of exactly one fixed step makes the physics phase run once. It comes before "start",
    // so the component has no physics entry until the second frame.
    engine.Step(Engine::FIXED_DELTA_TIME);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "start", "frame", "tweens", "animation",
                                                 "navigation", "late", "render", "frame end"}))
        << "a component gets its physics steps once it has started";
    journal.clear();
    engine.Step(Engine::FIXED_DELTA_TIME);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "physics", "component physics", "frame", "tweens",
                                                 "animation", "navigation", "late", "render", "frame end"}));
    // The system is declared after the engine and is destroyed before it, so it is taken out while
    // both still exist.
    engine.RemoveSystem(order);
}

TEST(EngineTest, TimeAdvancesScaledAndRealAndClampsLongFrames) {
    Engine engine;
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // A frame of 0.5 s is longer than the allowed maximum: game time advances by that maximum
    // only, real time by the full 0.5 s.
    engine.Step(0.5f);
    EXPECT_NEAR(Time::GameTime(), Engine::MAXIMUM_DELTA_TIME, 1e-6);
    EXPECT_NEAR(Time::RealTime(), 0.5, 1e-6);
    Time::SetTimeScale(0.5f);
    // At half speed a frame of 0.2 s counts as 0.1 s of game time, while the unscaled delta stays
    // 0.2 s.
    engine.Step(0.2f);
    EXPECT_NEAR(Time::DeltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.2f, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 2u);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(EngineTest, AdditiveSceneLoadsOverFramesWithRisingProgressAndUnloadsWhole) {
    Engine engine;
    engine.RegisterSceneBuilder("StagedMap", [](Scene& scene) { scene.CreateObject("MenuCamera"); });
    SceneOperation load = engine.LoadSceneAdditive("StagedMap");
    float last = load.Progress();
    int frames = 0;
    // The cap of 10 frames stops the test if loading never finishes. Progress may stand still from
    // one frame to the next, but must not fall.
    while (!load.IsDone() && frames < 10) {
        engine.Step(0.016f);
        EXPECT_GE(load.Progress(), last);
        last = load.Progress();
        ++frames;
    }
    ASSERT_TRUE(load.IsDone());
    EXPECT_FALSE(load.Failed());
    EXPECT_EQ(load.Progress(), 1.0f);
    ASSERT_NE(engine.Find("MenuCamera"), nullptr);
    // The handle is taken while the object is alive. After the unload it tests as false, which a
    // raw pointer could not do.
    Handle<SceneObject> camera(engine.Find("MenuCamera"));

    SceneOperation unload = engine.UnloadScene("StagedMap");
    engine.Step(0.016f);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(camera);
    EXPECT_EQ(engine.FindScene("StagedMap"), nullptr);
}

TEST(EngineTest, UnknownScenesFailAtOnce) {
    Engine engine;
    // No Step is made here: the failure has to show in the returned operation at once.
    EXPECT_TRUE(engine.LoadSceneAdditive("Nowhere").Failed());
    EXPECT_TRUE(engine.UnloadScene("Nowhere").Failed());
    EXPECT_TRUE(engine.UnloadScene("Root").Failed()) << "the root scene stays";
}

TEST(EngineTest, AppNotificationsReachActiveComponents) {
    struct Listener : Component {
        int pauses = 0;
        int resumes = 0;
        int quits = 0;
        // One callback serves both directions: true counts as a pause, false as a resume.
        void OnAppPause(bool paused) override { ++(paused ? pauses : resumes); }
        void OnAppQuit() override { ++quits; }
    };
    Engine engine;
    Listener& active = engine.CreateObject("A").AddComponent<Listener>();
    SceneObject& off = engine.CreateObject("B");
    Listener& inactive = off.AddComponent<Listener>();
    off.SetActive(false);
    engine.NotifyAppPause(true);
    engine.NotifyAppPause(false);
    engine.NotifyAppQuit();
    EXPECT_EQ(active.pauses, 1);
    EXPECT_EQ(active.resumes, 1);
    EXPECT_EQ(active.quits, 1);
    EXPECT_EQ(inactive.pauses + inactive.quits, 0);
}

} // namespace
} // namespace engine
