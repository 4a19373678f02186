/*
 * Checks the direction in which the player looks at the start, from the layout file to the
 * first-person camera. One test reads small layouts with the heading missing, given and of the
 * wrong type. The other plays the real stage with no input and compares the layout's heading with
 * both the movement component's rotation and the camera's forward vector, so a heading lost
 * anywhere between the two is noticed.
 */
#include "player/Character.h"
#include "player/CharacterMovement.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "mission/MissionManager.h"
#include "scenes/BattlefieldBuilder.h"
#include "scenes/RealGameFixture.h"
#include "scenes/RootSceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace bulwark {
namespace {

BattlefieldLayout ReadLayout(nlohmann::json document) {
    return engine::JsonReader::ReadDocument<BattlefieldLayout>(document, "test.json", "Battlefield", true);
}

// A small layout that reads without error and leaves the heading out; tests add that field to
// their own copy.
nlohmann::json SmallLayout() {
    return {{"groundSize", {20.0, 20.0}},
            {"spawnerPerDirection", 1},
            {"spawnPoints", {{{"position", {5.0, 0.0, 0.0}}}}},
            {"targetPoints", {{{"position", {2.0, 0.0, 0.0}}}}},
            {"border", {{"center", {0.0, 1.0, 0.0}}, {"size", {2.0, 2.0, 2.0}}}},
            {"base", {{"center", {0.0, 0.0, 0.0}}, {"size", {3.0, 2.0, 3.0}}}}};
}

TEST(PlayerStartHeadingTest, TheLayoutGivesTheHeadingAndALayoutWithoutOneFacesNorth) {
    EXPECT_EQ(ReadLayout(SmallLayout()).playerStartHeading, 0.0f);
    nlohmann::json layout = SmallLayout();
    layout["playerStartHeading"] = 200.5;
    // 200.5 has an exact float representation, so plain equality is enough here.
    EXPECT_EQ(ReadLayout(layout).playerStartHeading, 200.5f);
    // Text in place of a number must raise an error and not fall back to the default of 0.
    layout["playerStartHeading"] = "east";
    EXPECT_THROW(ReadLayout(layout), engine::ResourceError);
}

// The real game started on stage 1: the look the player gets once the stage is under way.
class StageStartLookTest : public test::RealGameFixture {
protected:
    StageStartLookTest() : RealGameFixture("bulwark_stage_start_look") {}
};

TEST_F(StageStartLookTest, ThePlayerLooksAlongTheLayoutHeadingAfterTheStageStarts) {
    const float heading = BattlefieldLayout::Get().playerStartHeading;
    // A heading of 0 or a full turn such as 360 equals the default direction, so the test would
    // pass even if the heading were never applied.
    ASSERT_NE(std::fmod(heading, 360.0f), 0.0f) << "the game's layout no longer turns the player; pick another check";
    // Through start-up and the stage's opening fade, then a second more of play with no input.
    ASSERT_TRUE(PlayStageOne(120)) << "stage 1 never started";

    const Character* player = Character::Main();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->Movement(), nullptr);
    // Compares the angles directly, so the rotation must be kept in the layout's own range: 200
    // stored as -160 would fail.
    EXPECT_NEAR(player->Movement()->RotationY(), heading, 1e-3f);
    const engine::SceneObject* camera = m_Engine->Find("Char/FPSCamera");
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 forward = camera->GetTransform().Forward();
    const float radians = glm::radians(heading);
    // Heading 0 looks along +z and 90 along +x, so the forward vector is (sin, cos) in x and z; at
    // 200 degrees that is about (-0.34, -0.94).
    EXPECT_NEAR(forward.x, std::sin(radians), 1e-3f);
    EXPECT_NEAR(forward.z, std::cos(radians), 1e-3f);
}

} // namespace
} // namespace bulwark
