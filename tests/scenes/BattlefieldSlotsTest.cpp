/*
 * Checks turret slots at three stages: as JSON records read into a BattlefieldLayout, as the
 * game's own layout measured against its base, roads and targets, and as scene objects made by
 * BuildBattlefield. The reading and building tests use a small layout put together here in which
 * only the slots vary, while the measuring test reads the layout from the asset folder. Slot
 * headings are degrees from +z towards +x, which AngleOff relies on.
 */
#include "scenes/BattlefieldBuilder.h"
#include "turrets/DraggedObject.h"
#include "turrets/TurretPlacer.h"
#include "turrets/TurretSlot.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace bulwark {
namespace {

BattlefieldLayout Read(const nlohmann::json& document) {
    return engine::JsonReader::ReadDocument<BattlefieldLayout>(document, "test.json", "Battlefield", true);
}

// Apart from the slot, the layout is fixed and readable, so an error in reading it points to the
// slot passed in.
nlohmann::json LayoutWithSlot(const nlohmann::json& slot) {
    return {{"groundSize", {20.0, 20.0}},
            {"spawnerPerDirection", 1},
            {"spawnPoints", {{{"position", {5.0, 0.0, 0.0}}}}},
            {"targetPoints", {{{"position", {2.0, 0.0, 0.0}}}}},
            {"border", {{"center", {0.0, 1.0, 0.0}}, {"size", {2.0, 2.0, 2.0}}}},
            {"base", {{"center", {0.0, 0.0, 0.0}}, {"size", {3.0, 2.0, 3.0}}}},
            {"turretSlots", {slot}}};
}

nlohmann::json GoodSlot() {
    return {{"position", {2.5, 0.0, 0.0}}, {"heading", 90.0}, {"sweepingAreaAngle", 120.0}, {"rotationSpeed", 0.1}};
}

// Degrees from `heading` to the direction of `to` seen from `from`, in [0, 180].
float AngleOff(const glm::vec3& from, float heading, const glm::vec3& to) {
    // With x as the first argument, the angle starts at +z and grows towards +x: a target straight
    // along +x has bearing 90.
    const float bearing = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    // Bearings run from -180 to 180 while a heading can be 270. Bearing -80 against heading 270
    // differs by 350, which the last line turns into 10.
    const float off = std::fmod(std::fabs(bearing - heading), 360.0f);
    return off > 180.0f ? 360.0f - off : off;
}

TEST(BattlefieldSlotsTest, ASlotRecordGivesItsValuesAndItsPlaceAsId) {
    nlohmann::json layout = LayoutWithSlot(GoodSlot());
    layout["turretSlots"].push_back({{"position", {-2.5, 0.0, 0.0}}, {"sweepingAreaAngle", 360.0}, {"rotationSpeed", 0.2}});
    const BattlefieldLayout read = Read(layout);
    ASSERT_EQ(read.turretSlots.size(), 2u);
    // The records carry no id. It is the place in the array, so reordering the slots in a layout
    // changes their ids.
    EXPECT_EQ(read.turretSlots[0].slotId, 0);
    EXPECT_EQ(read.turretSlots[0].position, glm::vec3(2.5f, 0.0f, 0.0f));
    EXPECT_EQ(read.turretSlots[0].heading, 90.0f);
    EXPECT_EQ(read.turretSlots[0].sweepingAreaAngle, 120.0f);
    EXPECT_EQ(read.turretSlots[0].rotationSpeed, 0.1f);
    EXPECT_EQ(read.turretSlots[1].slotId, 1);
    EXPECT_EQ(read.turretSlots[1].heading, 0.0f) << "no heading: north";
}

TEST(BattlefieldSlotsTest, BadSlotValuesAreErrorsNamingTheField) {
    // A sweep has to be above 0 and at most 360: 361 is refused here, while the test above reads
    // 360. The rotation speed has to be positive. Only heading has no left-out case, because it
    // has a default.
    const struct {
        const char* field;
        nlohmann::json value; ///< null: left out
    } cases[] = {
        {"sweepingAreaAngle", 0.0},   {"sweepingAreaAngle", 361.0}, {"sweepingAreaAngle", nullptr},
        {"rotationSpeed", 0.0},       {"rotationSpeed", -0.1},      {"rotationSpeed", nullptr},
        {"position", {1.0, 2.0}},     {"heading", "east"},
    };
    for (const auto& bad : cases) {
        nlohmann::json slot = GoodSlot();
        if (bad.value.is_null()) {
            slot.erase(bad.field);
        } else {
            slot[bad.field] = bad.value;
        }
        try {
            static_cast<void>(Read(LayoutWithSlot(slot)));
            ADD_FAILURE() << bad.field << " = " << bad.value.dump() << " was accepted";
        } catch (const engine::ResourceError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.field), std::string::npos) << error.what();
        }
    }
}

// The sandbags' height on the walls' tops.
constexpr float WALL_SANDBAGS = 0.35f;

// The game's layout: slots on the walls' corners and around the base, clear of the zombies'
// places, in the pause view, each facing roads.
TEST(BattlefieldSlotsTest, TheGamesSlotsStandAroundTheBaseAndFaceARoad) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    const BattlefieldLayout& layout = BattlefieldLayout::Get();
    ASSERT_GE(layout.turretSlots.size(), 4u);
    // Half the base's size, so a slot lies over the base when its offset from the center is within
    // this on both x and z.
    const glm::vec3 half = layout.base.size * 0.5f;
    for (const TurretSlotSettings& slot : layout.turretSlots) {
        const glm::vec3 local = slot.position - layout.base.center;
        SCOPED_TRACE("slot " + std::to_string(slot.slotId));
        // Height decides which rule applies: a slot above the base's center height must be on a
        // wall, any other must stand outside.
        if (local.y > 0.0f) {
            // A nest on the walls' corner, where the player sees it fire over the field.
            EXPECT_NEAR(local.y, layout.base.size.y + WALL_SANDBAGS, 0.05f) << "on top of the sandbags";
            // Both offsets have to fall within the wall's thickness, which only happens at a
            // corner. With a half size of 1.5 and walls 0.2 thick, each must be from 1.3 to 1.5.
            // The x half size serves for both axes, so the base is taken as square.
            for (const float along : {std::fabs(local.x), std::fabs(local.z)}) {
                EXPECT_GE(along, half.x - layout.base.wallThickness) << "over the wall";
                EXPECT_LE(along, half.x) << "over the wall";
            }
        } else {
            // Being clear of the walls on one axis is enough, since the slot is then beside the
            // base whatever the other offset is.
            EXPECT_TRUE(std::fabs(local.x) > half.x + 0.5f || std::fabs(local.z) > half.z + 0.5f) << "outside the walls";
        }
        // Within the ring around the base that the pause view shows whole at every aspect.
        EXPECT_LE(glm::length(glm::vec2(local.x, local.z)), 9.5f) << "next to the base";
        for (const BattlefieldLayout::Point& target : layout.targetPoints) {
            EXPECT_GT(glm::distance(slot.position, target.position), 2.0f) << "clear of where zombies stop";
        }
        int roadsInSector = 0;
        for (const BattlefieldLayout::Point& spawn : layout.spawnPoints) {
            // The comparison adds 1 when it holds. A sweep of 120 reaches 60 to each side of the
            // heading, so a spawn point 50 degrees off counts and one 70 degrees off does not.
            roadsInSector += AngleOff(slot.position, slot.heading, spawn.position) <= slot.sweepingAreaAngle * 0.5f;
        }
        EXPECT_GE(roadsInSector, 2) << "the sector covers roads";
    }
}

TEST(BattlefieldSlotsTest, TheBattlefieldHoldsOnePlacerOverItsSlotsAndTheDragPreview) {
    engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
    engine::Engine engine;
    nlohmann::json document = LayoutWithSlot(GoodSlot());
    document["turretSlots"].push_back({{"position", {-2.5, 0.0, 0.0}}, {"sweepingAreaAngle", 90.0}, {"rotationSpeed", 0.2}});
    // On the playing platform, wherever the played stage is.
    engine::SceneObject& platform = engine.CreateObject("Platform");
    // Away from the origin on both axes, so a slot placed in world coordinates instead of relative
    // to the platform would be noticed.
    platform.GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
    engine::SceneObject& root = BuildBattlefield(engine.RootScene(), &platform, Read(document));
    const TurretPlacer* placer = root.GetComponentInChildren<TurretPlacer>();
    ASSERT_NE(placer, nullptr);
    ASSERT_EQ(placer->m_TurretSlots.size(), 2u);
    EXPECT_EQ(placer->Slot(1)->SlotId(), 1);
    // The second slot's x of -2.5 plus the platform's 100 gives 97.5, and its z of 0 plus 50 gives
    // 50.
    EXPECT_EQ(placer->Slot(1)->GetTransform().Position(), glm::vec3(97.5f, 0.0f, 50.0f)) << "relative to the battlefield";
    // Searched from the same root, so the drag preview has to be built somewhere under the
    // battlefield too.
    EXPECT_NE(root.GetComponentInChildren<DraggedObject>(), nullptr);
}

} // namespace
} // namespace bulwark
