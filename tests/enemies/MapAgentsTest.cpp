/*
 * Runs patrolling map figures on a small navmesh and checks their route and how game events stop
 * and restart them. The fixture builds the ground, bakes the navmesh and adds the controller;
 * AddFigure then creates a figure with its way points and enters it in the controller's list. Walk
 * steps the engine and returns the sequence of way points the figure headed for, which the tests
 * compare with the expected one. Events are sent between walks, so a change in position or way
 * point shows what the event did.
 */
#include "enemies/BossZombieMapAgent.h"
#include "enemies/MapAgentController.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bulwark::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

// A 40 x 40 walkable field (top at y = 0) with figures that patrol it under a MapAgentController.
class MapAgentsTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        EventManager::ResetForTesting();
        SceneObject& ground = engine.CreateObject("Ground");
        // The box is 1 unit high and centred at -0.5, which puts its top at y = 0, the height the
        // paths use.
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        auto& box = ground.AddComponent<engine::BoxCollider>();
        box.SetSize({40.0f, 1.0f, 40.0f});
        box.SetNavigationSource(engine::NavigationSource::WALKABLE);
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.25f;
        // The build reads the loaded scenes, so the ground has to be complete by now. Figures come
        // later, once there is a navmesh for their agents to walk on.
        ASSERT_TRUE(engine::NavSystem::Get().BuildFromLoadedScenes(settings));
        controller = &engine.CreateObject("MapAgents").AddComponent<MapAgentController>();
    }

    void TearDown() override { EventManager::ResetForTesting(); }

    // The path must not be empty, since the figure is placed on its first point. Agent, way points
    // and controller entry are linked by hand here, before the next engine step runs the figure.
    WanderingMapAgent& AddFigure(const std::string& name, const std::vector<Vec3>& path) {
        SceneObject& figure = engine.CreateObject(name);
        figure.GetTransform().SetPosition(path.front());
        auto& agent = figure.AddComponent<engine::NavAgent>();
        agent.SetSpeed(4.0f);
        auto& wanderer = figure.AddComponent<BossZombieMapAgent>();
        wanderer.agent = &agent;
        for (std::size_t i = 0; i < path.size(); ++i) {
            // Each way point is a scene object of its own, so a test can move one while the figure
            // is walking.
            SceneObject& point = engine.CreateObject(name + "WayPoint" + std::to_string(i));
            point.GetTransform().SetPosition(path[i]);
            wanderer.wayPoints.emplace_back(&point);
        }
        controller->mapAgents.emplace_back(&wanderer);
        return wanderer;
    }

    // The way points walked to, in order, over `seconds` of game time.
    std::vector<int> Walk(const WanderingMapAgent& figure, float seconds) {
        // The list opens with the way point current at the call and grows only on a change. A
        // result of {1} therefore means the figure headed for way point 1 throughout, whether it
        // moved or not.
        std::vector<int> walked{figure.LastWaypoint()};
        for (float t = 0.0f; t < seconds; t += DT) {
            engine.Step(DT);
            if (figure.LastWaypoint() != walked.back()) {
                walked.push_back(figure.LastWaypoint());
            }
        }
        return walked;
    }

    // Height is left out, so an offset between the agent and the ground does not count as
    // movement.
    static float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

    engine::Engine engine;
    MapAgentController* controller = nullptr;
};

// At speed 4 the two-point path needs about 3 seconds for each leg of 12 units, so the five legs
// listed take some 15 of the 20 seconds. The six legs of 6 units on the other path take about 9.
TEST_F(MapAgentsTest, PathsAreWalkedBackAndForthTurningAtEitherEnd) {
    const struct {
        const char* name;
        std::vector<Vec3> path;
        std::vector<int> walked;
    } cases[] = {
        {"TwoPoints", {{-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}}, {0, 1, 0, 1, 0, 1}},
        {"ThreePoints", {{-6.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 5.0f}, {6.0f, 0.0f, 5.0f}}, {0, 1, 2, 1, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WanderingMapAgent& figure = AddFigure(c.name, c.path);
        std::vector<int> walked = Walk(figure, 20.0f);
        ASSERT_GE(walked.size(), c.walked.size());
        // The figure goes on turning after the listed way points, so the walk is cut to the
        // expected length before comparing.
        walked.resize(c.walked.size());
        EXPECT_EQ(walked, c.walked);
        // Switched off so that the next case's figure walks alone.
        figure.GetSceneObject().SetActive(false);
    }
}

TEST_F(MapAgentsTest, AnotherCanvasFreezesTheFiguresAndTheMenuLetsThemGoOnToTheSameWayPoint) {
    const WanderingMapAgent& figure = AddFigure("Walker", {{-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
    // It starts on way point 0, so its first look sends it on to 1.
    ASSERT_EQ(Walk(figure, 1.0f), std::vector<int>({0, 1}));
    const Vec3 where = figure.GetTransform().Position();
    ASSERT_GT(FlatDistance(where, {-8.0f, 0.0f, 0.0f}), 1.0f) << "it walks from the start";

    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "SETTINGS_CANVAS");
    // Two seconds at speed 4 would carry a moving figure up to 8 units, far beyond the 0.05
    // allowed below.
    EXPECT_EQ(Walk(figure, 2.0f), std::vector<int>({1}));
    EXPECT_LT(FlatDistance(figure.GetTransform().Position(), where), 0.05f) << "frozen in place";

    // Going back to any canvas but the menu changes nothing; back to the menu it walks on.
    EventManager::NotifyEvent<std::string>(UIEvents::UI_TRANSITION_TO_PREVIOUS, "ARMORY_CANVAS");
    (void)Walk(figure, 1.0f);
    EXPECT_LT(FlatDistance(figure.GetTransform().Position(), where), 0.05f);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_TRANSITION_TO_PREVIOUS, "MENU_CANVAS");
    (void)Walk(figure, 1.0f);
    EXPECT_GT(figure.GetTransform().Position().x, where.x + 1.0f) << "on towards way point 1";

    // The cinematics' empty canvas lets them walk too.
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "HUD_CANVAS");
    // Taken after the event but before any step, so even a short slide after the pause would count
    // against the limit.
    const Vec3 paused = figure.GetTransform().Position();
    (void)Walk(figure, 0.5f);
    EXPECT_LT(FlatDistance(figure.GetTransform().Position(), paused), 0.05f);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "DUMMY_CANVAS");
    (void)Walk(figure, 0.5f);
    EXPECT_GT(FlatDistance(figure.GetTransform().Position(), paused), 0.5f);
}

TEST_F(MapAgentsTest, AStageSwitchesTheFiguresOffAndLeavingItBringsThemBack) {
    const WanderingMapAgent& figure = AddFigure("Walker", {{-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
    (void)Walk(figure, 1.0f);
    // The second pass goes on from where the first left the figure. Both together walk it for
    // about 2 seconds, at most 8 of the 16 units, so way point 1 stays ahead.
    for (const std::string_view started : {StageEvents::STAGE_STARTED, StageEvents::BONUS_STAGE_STARTED}) {
        SCOPED_TRACE(started);
        EventManager::NotifyEvent(started);
        EXPECT_FALSE(figure.GetSceneObject().ActiveSelf());
        EXPECT_EQ(engine::NavSystem::Get().AgentCount(), 0) << "out of the crowd the zombies walk in";

        EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
        ASSERT_TRUE(figure.GetSceneObject().ActiveSelf());
        // Read after the figure is active again, so the check below measures only the walk since
        // its return.
        const Vec3 back = figure.GetTransform().Position();
        EXPECT_EQ(Walk(figure, 0.5f), std::vector<int>({1})) << "on to the way point it was heading for";
        EXPECT_GT(figure.GetTransform().Position().x, back.x + 0.5f);
    }
}

TEST_F(MapAgentsTest, APathThatMovesIsFollowedToWhereItsWayPointsAreNow) {
    WanderingMapAgent& figure = AddFigure("Walker", {{-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}});
    (void)Walk(figure, 0.5f);
    // The playing platform carries the path: way point 1 is now somewhere else.
    SceneObject* const target = figure.wayPoints[1].Get();
    // The moved point is about 20 units from the start, roughly 5 seconds at speed 4, so 12
    // seconds leave ample time to arrive.
    target->GetTransform().SetPosition({8.0f, 0.0f, 12.0f});
    // Entry 0 is the way point current at the start, 1; entry 1 is the next one chosen, 0, which
    // appears only after an arrival. Without an arrival at() throws and the test fails.
    EXPECT_EQ(Walk(figure, 12.0f).at(1), 0) << "way point 1 was reached where it is now";
}

} // namespace
} // namespace bulwark::test
