#pragma once

#include "turrets/TurretSlotFactory.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The battlefield as designer data ("Layouts/Battlefield.json" under the asset root): where zombies
/// appear and what they walk to, the border, the base, the turret slots around it and the cover on
/// the field. Positions are relative to the battlefield's root; headings are degrees about the
/// vertical.
struct BattlefieldLayout {
    struct Point {
        glm::vec3 position{0.0f};
        float rotationY = 0.0f;
        static Point FromJson(const engine::JsonReader& reader);
    };
    struct Block {
        glm::vec3 center{0.0f}; ///< centre of the base of the block (on the ground)
        glm::vec3 size{1.0f};
        std::string surface = "Concrete"; ///< physics layer name of what a bullet strikes
        static Block FromJson(const engine::JsonReader& reader);
    };
    struct Volume {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
        static Volume FromJson(const engine::JsonReader& reader);
    };
    /// A camera's placement: position and Euler degrees relative to the battlefield, vertical field of view.
    struct CameraView {
        glm::vec3 position{0.0f};
        glm::vec3 eulerAngles{0.0f};
        float fieldOfView = 60.0f; ///< degrees, [Limit: 1..179]
        static CameraView FromJson(const engine::JsonReader& reader);
    };
    struct Base {
        glm::vec3 center{0.0f};
        glm::vec3 size{10.0f, 3.0f, 10.0f};
        float wallThickness = 0.7f;
        static Base FromJson(const engine::JsonReader& reader);
    };

    glm::vec2 groundSize{120.0f};
    /// Where the player looks when the game starts, degrees about the vertical (0 north, 90 east):
    /// toward the roads the early stages leave open.
    float playerStartHeading = 0.0f;
    int spawnerPerDirection = 2;
    /// Grouped by direction in SpawnDirection order (EAST, SOUTH, WEST, NORTH).
    std::vector<Point> spawnPoints;
    /// Grouped the same way; target i belongs to spawn point i / (targets / spawns).
    std::vector<Point> targetPoints;
    Volume border;
    Base base;
    /// The base's turret slots, slot id = index ("turretSlots": position on the ground, heading of
    /// the firing sector, its full width `sweepingAreaAngle` in degrees, `rotationSpeed` in radians
    /// per frame).
    std::vector<TurretSlotSettings> turretSlots;
    std::vector<Block> obstacles;
    /// The pause view (PauseCamera): the base and the ground around it from above, every turret
    /// slot on screen; a layout without one has no pause view.
    std::optional<CameraView> pauseCamera;

    /// Reads and checks a layout: at least one spawn point, a whole number of target points per
    /// spawn point, and a whole number of spawn points per direction.
    static BattlefieldLayout FromJson(engine::JsonReader& reader);
    /// The game's layout file, read once.
    [[nodiscard]] static const BattlefieldLayout& Get();
    /// Name of the layout file below "<asset root>/Layouts/".
    static constexpr const char* FILE_NAME = "Battlefield.json";
};

/// Name of the battlefield's root object.
inline constexpr const char* BATTLEFIELD_OBJECT = "Battlefield";
/// Name of the pause view's camera object, a child of the battlefield's root.
inline constexpr const char* PAUSE_CAMERA_OBJECT = "PauseCamera";

/// Builds the battlefield under `parent` (nullptr: as a root of `scene`) from `layout`: walkable
/// ground, the base walls and the cover as navmesh obstacles, the turret slots with their
/// TurretPlacer and the drag preview (DraggedObject), the Spawner with its spawn and target
/// points, the border trigger (FinishPoint), the navmesh keeper and the layout's pause view (a
/// Camera with its PhysicsRaycaster and PauseCamera, off until play is paused). The Spawner's boss
/// points are the stage map's boss points of `scene` when it has them. Returns the battlefield's root.
engine::SceneObject& BuildBattlefield(engine::Scene& scene, engine::SceneObject* parent,
                                      const BattlefieldLayout& layout);
/// The same with the game's layout file.
engine::SceneObject& BuildBattlefield(engine::Scene& scene, engine::SceneObject* parent);

} // namespace bulwark
