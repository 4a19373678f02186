/*
 * Checks how a map agents layout is read and how its figures are built into a scene. The layout
 * tests feed small JSON documents through the reader, starting from one valid walker and breaking
 * a single field at a time. The builder test instead takes the game's own layout, builds it under
 * a displaced battlefield and walks the controller's agents side by side with the layout's
 * figures, so it relies on both lists having the same order.
 */
#include "scenes/MapAgentsBuilder.h"

#include "enemies/BossZombieMapAgent.h"
#include "enemies/MapAgentController.h"
#include "enemies/TankMapAgent.h"

#include "core/EventManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace bulwark {
namespace {

// Wraps one figure in the smallest document the reader takes, a "figures" array of one, so the
// result is found at figures.at(0). Errors from the reader pass through to the caller.
MapAgentsLayout ReadFigure(const nlohmann::json& figure) {
    return engine::JsonReader::ReadDocument<MapAgentsLayout>(nlohmann::json{{"figures", {figure}}}, "test.json",
                                                             "MapAgents", true);
}

// The accepted baseline. Each call returns a fresh value, so a test can change or erase a field
// without affecting the next case.
nlohmann::json Walker() {
    return {{"name", "Walker"}, {"kind", "Walker"}, {"model", "Zombies/Zombie00"}, {"speed", 1.0},
            {"wayPoints", {{0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}}}};
}

TEST(MapAgentsLayoutTest, AFigureNeedsAPathOfTwoPointsAPositiveSpeedAndAWalkerAModel) {
    EXPECT_EQ(ReadFigure(Walker()).figures.at(0).wayPoints.size(), 2u);
    const struct {
        const char* field;
        nlohmann::json value;
    } faults[] = {
        {"wayPoints", nlohmann::json{{0.0, 0.0, 0.0}}},
        {"speed", 0.0},
        {"scale", -1.0},
        {"kind", "Plane"},
        {"model", ""},
    };
    // One field is replaced per case, so a rejection can only come from that field.
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.field);
        nlohmann::json figure = Walker();
        figure[fault.field] = fault.value;
        try {
            (void)ReadFigure(figure);
            // Reached only when the reader did not throw, which means the faulty value was
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& error) {
            // The message has to contain the field's name, so a rejection for some other reason
            // does not pass.
            EXPECT_NE(std::string(error.what()).find(fault.field), std::string::npos) << error.what();
        }
    }
    nlohmann::json tank = Walker();
    tank["kind"] = "Tank";
    tank.erase("model");
    EXPECT_EQ(ReadFigure(tank).figures.at(0).kind, MapAgentsLayout::Kind::Tank)
        << "a tank brings its own model";
}

TEST(MapAgentsBuilderTest, TheGamesFiguresStandOnTheirFirstWayPointsWithAgentsUnderOneController) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    EventManager::ResetForTesting();
    engine::Engine engine;
    engine::SceneObject& battlefield = engine.CreateObject("Battlefield");
    // Off the origin on purpose: a way point at (1, 0, 2) must put its figure at (101, 0, 52), so
    // a builder that ignored the battlefield's position would be caught.
    battlefield.GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
    const MapAgentsLayout& layout = MapAgentsLayout::Get();
    ASSERT_FALSE(layout.figures.empty());

    engine::SceneObject& holder = BuildMapAgents(battlefield, layout);
    const auto* controller = holder.GetComponent<MapAgentController>();
    ASSERT_NE(controller, nullptr);
    // Fatal because the loop below uses one index for both lists.
    ASSERT_EQ(controller->mapAgents.size(), layout.figures.size());
    for (std::size_t i = 0; i < layout.figures.size(); ++i) {
        const MapAgentsLayout::Figure& figure = layout.figures[i];
        SCOPED_TRACE(figure.name);
        const WanderingMapAgent* agent = controller->mapAgents[i].Get();
        ASSERT_NE(agent, nullptr);
        EXPECT_EQ(agent->GetSceneObject().Name(), figure.name);
        ASSERT_NE(agent->agent.Get(), nullptr);
        EXPECT_EQ(agent->agent->Speed(), figure.speed);
        ASSERT_EQ(agent->wayPoints.size(), figure.wayPoints.size());
        const engine::Vec3 start = battlefield.GetTransform().Position() + figure.wayPoints[0];
        EXPECT_LT(glm::distance(agent->GetTransform().Position(), start), 1e-4f) << "relative to the battlefield";
        if (figure.kind == MapAgentsLayout::Kind::Tank) {
            // The cast checks the concrete agent type that the figure's kind selects; the pointer
            // is null for another type, hence the assertion before its members are read.
            const auto* tank = dynamic_cast<const TankMapAgent*>(agent);
            ASSERT_NE(tank, nullptr);
            EXPECT_NE(tank->vehicleAudioClip, nullptr);
            EXPECT_NE(tank->vehicleAudioSource.Get(), nullptr);
        } else {
            const auto* walker = dynamic_cast<const BossZombieMapAgent*>(agent);
            ASSERT_NE(walker, nullptr);
            EXPECT_NE(walker->animator.Get(), nullptr);
        }
    }
    EventManager::ResetForTesting();
}

} // namespace
} // namespace bulwark
