/*
 * Checks the scene table lookups and the events the scene controller raises while it loads and
 * unloads scenes. The fixture registers builders for two small scenes, gives the controller a
 * table and records the loading events and progress pairs from the bus. Load starts the
 * controller's routine and steps the engine until the finish event has been recorded. The tests
 * then compare the records with the scenes the engine holds and the controller's current record.
 */
#include "core/EventManager.h"
#include "core/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bulwark {
namespace {

// A scene controller with a two-scene table, recording the bus events of loading.
class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        std::uint32_t id = 0;
        for (const char* name : {"SCENE_LOAD_STARTED", "SCENE_LOAD_FINISHED", "LOADING_STARTED", "LOADING_FINISHED"}) {
            // Each listener gets its own id, 1 to 4 here and 99 for the progress. The captured
            // name points to a string literal, so it stays valid after the loop.
            EventManager::AddListener(name, this, HandlerId{++id}, [this, name] { events.push_back(name); });
        }
        EventManager::AddListener<int, int>("LOADING_PROGRESS", this, HandlerId{99},
                                            [this](int done, int total) { progress.emplace_back(done, total); });
        engine.RegisterSceneBuilder("A", [](engine::Scene& scene) { scene.CreateObject("InA"); });
        engine.RegisterSceneBuilder("B", [](engine::Scene& scene) { scene.CreateObject("InB"); });
        controller = &engine.CreateObject("Managers").AddComponent<SceneController>();
        // A is in the table twice with different health, 100 and 200, so a lookup shows which of
        // its records it chose.
        controller->SetSceneDatas({
            {"A", {}, 0, 10, 100, {}},
            {"B", {}, 10, 20, 150, {}},
            {"A", {}, 20, 30, 200, {}},
        });
    }
    // The bus outlives the fixture and its listeners write into the fixture's vectors, so they are
    // dropped before those are destroyed.
    void TearDown() override { EventManager::ResetForTesting(); }

    // Steps at most 20 frames; the caller asserts `done`. Before a second load both `done` and
    // `events` must be cleared, since either the flag or the old finish event would end the loop
    // too early.
    void Load(std::string name, bool responsible) {
        controller->StartRoutine(controller->FindAndLoadScene(std::move(name), responsible));
        for (int i = 0; i < 20 && !done; ++i) {
            engine.Step(1.0f / 60.0f);
            done = std::find(events.begin(), events.end(), "SCENE_LOAD_FINISHED") != events.end();
        }
    }

    engine::Engine engine;
    SceneController* controller = nullptr;
    std::vector<std::string> events;
    std::vector<std::pair<int, int>> progress;
    bool done = false;
};

TEST_F(SceneControllerTest, FindsTheLastRecordByNameAndTheFirstByWave) {
    EXPECT_EQ(controller->FindByName("A").baseHealth, 200);
    // The end of a wave range is exclusive: wave 9 still belongs to the first A, 10 to B, and 30
    // lies past the last range and gives an empty record.
    EXPECT_EQ(controller->FindByWave(10).sceneName, "B");
    EXPECT_EQ(controller->FindByWave(9).baseHealth, 100);
    EXPECT_TRUE(controller->FindByWave(30).sceneName.empty());
    EXPECT_TRUE(controller->FindByName("C").sceneName.empty());
    EXPECT_EQ(controller->FindByName("C").baseHealth, 0);
}

TEST_F(SceneControllerTest, ALoadNotResponsibleForTheLoadingScreenRaisesOnlyItsOwnEvents) {
    Load("B", false);
    ASSERT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{"SCENE_LOAD_STARTED", "SCENE_LOAD_FINISHED"}));
    EXPECT_TRUE(progress.empty());
    EXPECT_NE(engine.FindScene("B"), nullptr);
    EXPECT_EQ(controller->CurrentSceneData().baseHealth, 150);
}

TEST_F(SceneControllerTest, AResponsibleLoadReportsProgressOutOfOneHundredPerOperation) {
    Load("B", true);
    ASSERT_TRUE(done);
    EXPECT_EQ(events.front(), "SCENE_LOAD_STARTED");
    EXPECT_EQ(events[1], "LOADING_STARTED");
    ASSERT_FALSE(progress.empty());
    for (const auto& [sum, total] : progress) {
        EXPECT_EQ(total, 100);
        EXPECT_LE(sum, 100);
    }
    // With nothing loaded before, B is the only operation, so the sum ends at 100.
    EXPECT_EQ(progress.back().first, 100);

    // Loading A while B is loaded: two operations (unload B, load A), out of 200; B goes, A comes.
    events.clear();
    progress.clear();
    done = false;
    Load("A", true);
    ASSERT_TRUE(done);
    engine.Step(1.0f / 60.0f);
    for (const auto& [sum, total] : progress) {
        EXPECT_EQ(total, 200);
    }
    EXPECT_EQ(progress.back().first, 200);
    EXPECT_EQ(engine.FindScene("B"), nullptr);
    EXPECT_NE(engine.FindScene("A"), nullptr);
    // The load takes its record by name, so for A it is the last one, with 200.
    EXPECT_EQ(controller->CurrentSceneData().baseHealth, 200);
}

TEST_F(SceneControllerTest, UnloadingClearsTheCurrentScene) {
    Load("A", false);
    events.clear();
    // A plain call, not a routine. It raises the loading screen's start and end but no scene
    // event, which the cleared list makes visible.
    controller->UnloadCurrentScene(true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"LOADING_STARTED", "LOADING_FINISHED"}));
    EXPECT_EQ(engine.FindScene("A"), nullptr);
    EXPECT_TRUE(controller->CurrentSceneData().sceneName.empty());
}

TEST(SceneTableTest, TheDesignerTableHoldsTheMapScene) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Engine engine;
    auto& controller = engine.CreateObject("Managers").AddComponent<SceneController>();
    // No table is set here, so the record comes from the designer's data.
    EXPECT_EQ(controller.FindByName("StagedMap").baseHealth, 100);
}

} // namespace
} // namespace bulwark
