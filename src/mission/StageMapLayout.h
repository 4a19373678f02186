#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
class Scene;
} // namespace engine

namespace bulwark {

/// The geography of the stage map (assets/Layouts/StageMap.json): where each stage lies, its statue
/// and its boss points, the playing platform with its sky dome, and the menu camera. Stage i of the
/// layout is stage i of the stage table.
struct StageMapLayout {
    /// A point with a heading (degrees about the world up axis).
    struct Point {
        glm::vec3 position{0.0f};
        float rotationY = 0.0f;
        static Point FromJson(const engine::JsonReader& reader);
    };
    struct StageSite {
        glm::vec3 stageCenter{0.0f};
        std::string statue;
        /// Where the boss of the stage stands (world).
        glm::vec3 bossLocation{0.0f};
        /// Start and target of a boss entrance, relative to the platform (it moves to each stage).
        Point bossStartPoint;
        Point bossTargetPoint;
        static StageSite FromJson(const engine::JsonReader& reader);
    };

    /// The map helicopter's flight: waypoints (world) and two curve handles per waypoint, in the
    /// order (target i: control 2i leaves the previous point, control 2i + 1 arrives at target i).
    struct HelicopterPath {
        std::vector<glm::vec3> targetPoints;
        std::vector<glm::vec3> controlPoints;
        /// Heading of the path object (degrees about the world up axis).
        float rotationY = 0.0f;
        /// Seconds of one round.
        float pathCycleDuration = 40.0f;
        static HelicopterPath FromJson(const engine::JsonReader& reader);
    };

    /// Name of the playing platform object and of its sky-dome child.
    static constexpr const char* GAME_PLATFORM = "GamePlatform";
    static constexpr const char* SKY_DOME = "SkyDome";
    static constexpr const char* MENU_CAMERA = "MenuCamera";
    /// Parent of the boss points under the platform; children "BossStartPoint<i>", "BossTargetPoint<i>".
    static constexpr const char* BOSS_POINTS = "BossPoints";

    std::vector<StageSite> stages;
    /// Places of the bonus stages' markers while the stage table has no bonus stage of that index.
    std::vector<glm::vec3> bonusStageSites;
    glm::vec3 menuCameraRotation{0.0f}; ///< Euler degrees
    float skyDomeRadius = 150.0f;
    /// Depth below a stage's centre of the ground a cleared stage's statue lands on, where the
    /// statue's dust bursts (handed to the cinematic manager when the map is built).
    float statueDustDepth = 8.5f;
    /// Without one the map has no helicopter.
    std::optional<HelicopterPath> mapHelicopter;
    /// The menu camera's lens: vertical field of view in degrees, clip distances in world units
    /// (it looks down from about 130 units away onto the stage).
    static constexpr float MENU_CAMERA_FIELD_OF_VIEW = 50.0f;
    static constexpr float MENU_CAMERA_NEAR = 0.5f;
    static constexpr float MENU_CAMERA_FAR = 1500.0f;
    /// Least distance between two stage centres (they identify stages).
    static constexpr float MIN_STAGE_DISTANCE = 0.1f;

    static StageMapLayout FromJson(const engine::JsonReader& reader);
    /// The layout file, read once and kept (throws a ResourceError on bad data).
    [[nodiscard]] static const StageMapLayout& Get();
    /// Forgets the cached layout (tests).
    static void ClearCache();

    /// Adds the platform (with sky dome and boss points), the menu camera (with its camera and audio
    /// listener), every statue (a stone monument standing on its object's origin) and the map
    /// helicopter to the map scene. Statues start inactive, high above their stage.
    static void Build(engine::Scene& scene);
    [[nodiscard]] static std::string BossStartPointName(int stageIndex);
    [[nodiscard]] static std::string BossTargetPointName(int stageIndex);
};

} // namespace bulwark
