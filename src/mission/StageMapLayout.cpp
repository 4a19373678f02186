/*
 * Turns the stage map's JSON into a checked layout and builds the map scene from it. Nested
 * readers handle points, stages and the helicopter flight, and the layout reader then checks the
 * rules that span several stages. The result is kept in one shared cache: the first request parses
 * the file, and later ones, including the scene build, reuse it. Because an empty stage list is
 * rejected on reading, the build can take the first stage without checking.
 */
#include "mission/StageMapLayout.h"

#include "core/Managers.h"
#include "mission/CinematicManager.h"
#include "mission/MapHelicopterBuilder.h"
#include "mission/StageController.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <memory>

namespace bulwark {

namespace {

// Holds the one cached layout. Returning a reference to the pointer lets Get fill it and
// ClearCache empty it.
std::unique_ptr<StageMapLayout>& Cached() {
    static std::unique_ptr<StageMapLayout> layout;
    return layout;
}

// A cleared stage's monument: a plinth and a column of weathered stone, big enough to read from
// the map camera's height.
constexpr glm::vec4 STATUE_STONE_COLOUR{0.62f, 0.6f, 0.55f, 1.0f};
// Width, height, depth; y is used below as the height the column stands on.
constexpr glm::vec3 STATUE_PLINTH_SIZE{6.0f, 1.5f, 6.0f};
constexpr float STATUE_COLUMN_RADIUS = 1.6f;
constexpr float STATUE_COLUMN_HEIGHT = 18.0f;

// Hangs both parts under the statue object, so moving or deactivating that object carries the
// whole monument. Its foot is at the object's origin and its top at 1.5 + 18 = 19.5.
void BuildStatueBody(engine::SceneObject& statue) {
    const engine::Material stone{.Color = STATUE_STONE_COLOUR};
    engine::SceneObject& plinth = statue.CreateChild("Plinth");
    // Raised by half its height, 0.75, so the plinth spans 0 to 1.5 instead of straddling the
    // origin.
    plinth.GetTransform().SetLocalPosition({0.0f, STATUE_PLINTH_SIZE.y * 0.5f, 0.0f});
    plinth.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(STATUE_PLINTH_SIZE), stone);
    engine::SceneObject& column = statue.CreateChild("Column");
    // Plinth height plus half the column: 1.5 + 9 = 10.5, so the column spans 1.5 to 19.5.
    column.GetTransform().SetLocalPosition({0.0f, STATUE_PLINTH_SIZE.y + STATUE_COLUMN_HEIGHT * 0.5f, 0.0f});
    column.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(STATUE_COLUMN_RADIUS, STATUE_COLUMN_HEIGHT),
                                              stone);
}

} // namespace

StageMapLayout::Point StageMapLayout::Point::FromJson(const engine::JsonReader& reader) {
    Point point;
    point.position = reader.Required<glm::vec3>("position");
    point.rotationY = reader.Optional<float>("rotationY", 0.0f);
    return point;
}

StageMapLayout::StageSite StageMapLayout::StageSite::FromJson(const engine::JsonReader& reader) {
    StageSite site;
    site.stageCenter = reader.Required<glm::vec3>("stageCenter");
    site.statue = reader.Required<std::string>("statue");
    // Falls back to the stage centre, so the centre must be read first.
    site.bossLocation = reader.Optional<glm::vec3>("bossLocation", site.stageCenter);
    site.bossStartPoint = reader.Required<Point>("bossStartPoint");
    site.bossTargetPoint = reader.Required<Point>("bossTargetPoint");
    return site;
}

StageMapLayout::HelicopterPath StageMapLayout::HelicopterPath::FromJson(const engine::JsonReader& reader) {
    HelicopterPath path;
    path.targetPoints = reader.Required<std::vector<glm::vec3>>("targetPoints");
    path.controlPoints = reader.Required<std::vector<glm::vec3>>("controlPoints");
    path.rotationY = reader.Optional<float>("rotationY", 0.0f);
    path.pathCycleDuration = reader.Optional<float>("pathCycleDuration", 40.0f);
    // Must be checked separately: two empty lists would satisfy the count check below, as 0 equals
    // 2 * 0.
    if (path.targetPoints.empty()) {
        reader.Fail("targetPoints", "the flight needs at least one point");
    }
    // Each waypoint owns two curve handles, so three target points need exactly six control
    // points.
    if (path.controlPoints.size() != 2 * path.targetPoints.size()) {
        reader.Fail("controlPoints", fmt::format("{} target points need {} control points, not {}",
                                                 path.targetPoints.size(), 2 * path.targetPoints.size(),
                                                 path.controlPoints.size()));
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // durations.
    if (!(path.pathCycleDuration > 0.0f)) {
        reader.Fail("pathCycleDuration", "must be above 0 seconds");
    }
    return path;
}

StageMapLayout StageMapLayout::FromJson(const engine::JsonReader& reader) {
    StageMapLayout layout;
    layout.stages = reader.Required<std::vector<StageSite>>("stages");
    layout.menuCameraRotation = reader.Optional<glm::vec3>("menuCameraRotation", glm::vec3(60.0f, 180.0f, 0.0f));
    layout.skyDomeRadius = reader.Optional<float>("skyDomeRadius", 150.0f);
    layout.statueDustDepth = reader.Optional<float>("statueDustDepth", CinematicManager::DUST_EFFECT_DEPTH);
    layout.bonusStageSites = reader.Optional<std::vector<glm::vec3>>("bonusStageSites", {});
    // Stays empty when the key is missing, and Build then adds no helicopter.
    layout.mapHelicopter = reader.Find<HelicopterPath>("mapHelicopter");
    if (layout.stages.empty()) {
        reader.Fail("stages", "the map needs at least one stage");
    }
    // Stage centres identify stages: two closer than the limit would be one stage twice.
    for (std::size_t i = 0; i < layout.stages.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a stage with itself. The error names
        // the later stage: if 0 and 2 coincide, it points at stages[2].
        for (std::size_t j = i + 1; j < layout.stages.size(); ++j) {
            // The comparison is strict, so a distance equal to the limit passes.
            if (glm::distance(layout.stages[i].stageCenter, layout.stages[j].stageCenter) < MIN_STAGE_DISTANCE) {
                reader.Fail(fmt::format("stages[{}].stageCenter", j),
                            fmt::format("closer than {} to the centre of stage {}", MIN_STAGE_DISTANCE, i));
            }
        }
    }
    return layout;
}

const StageMapLayout& StageMapLayout::Get() {
    auto& cached = Cached();
    if (!cached) {
        const auto file = engine::Paths::AssetRoot() / "Layouts" / "StageMap.json";
        const engine::Json document = engine::Resources::ParseFile(file);
        // The cache is assigned only after reading and checking succeed, so an exception leaves it
        // empty and the next call reads the file again.
        cached = std::make_unique<StageMapLayout>(engine::JsonReader::ReadDocument<StageMapLayout>(
            document, file.string(), "StageMap", engine::Resources::Strict()));
    }
    return *cached;
}

// References obtained from Get dangle after this; the next Get reads the file anew.
void StageMapLayout::ClearCache() { Cached().reset(); }

// The index is zero-based and unpadded, giving "BossStartPoint0" for the first stage.
std::string StageMapLayout::BossStartPointName(int stageIndex) { return fmt::format("BossStartPoint{}", stageIndex); }

std::string StageMapLayout::BossTargetPointName(int stageIndex) { return fmt::format("BossTargetPoint{}", stageIndex); }

void StageMapLayout::Build(engine::Scene& scene) {
    const StageMapLayout& layout = Get();
    const glm::vec3 firstCenter = layout.stages.front().stageCenter;

    // The playing field: the mission moves it to the stage being played.
    engine::SceneObject& platform = scene.CreateObject(GAME_PLATFORM);
    platform.GetTransform().SetPosition(firstCenter);
    engine::SceneObject& skyDome = platform.CreateChild(SKY_DOME);
    // The radius is applied as a uniform scale, so a radius of 150 becomes a factor of 150 on
    // every axis.
    skyDome.GetTransform().SetLocalScale(glm::vec3(layout.skyDomeRadius));
    engine::SceneObject& bossPoints = platform.CreateChild(BOSS_POINTS);
    for (std::size_t i = 0; i < layout.stages.size(); ++i) {
        const StageSite& site = layout.stages[i];
        const int index = static_cast<int>(i);
        engine::SceneObject& start = bossPoints.CreateChild(BossStartPointName(index));
        // Local coordinates make the point travel with the platform. The points of all stages
        // share one parent, and the index in the name tells them apart.
        start.GetTransform().SetLocalPosition(site.bossStartPoint.position);
        start.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, site.bossStartPoint.rotationY, 0.0f));
        engine::SceneObject& target = bossPoints.CreateChild(BossTargetPointName(index));
        target.GetTransform().SetLocalPosition(site.bossTargetPoint.position);
        target.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, site.bossTargetPoint.rotationY, 0.0f));
    }

    // Statues wait high above their stage until the stage is cleared.
    for (const StageSite& site : layout.stages) {
        // Created in the scene rather than under the platform, so a statue stays over its own
        // stage when the platform moves.
        engine::SceneObject& statue = scene.CreateObject(site.statue);
        // A centre at height 0 puts the statue's foot at 78.
        statue.GetTransform().SetPosition(site.stageCenter + glm::vec3(0.0f, StageController::STATUE_GROUND_OFFSET, 0.0f));
        BuildStatueBody(statue);
        statue.SetActive(false);
    }
    // Without a cinematic manager the map is still built; only the dust depth is not passed on.
    if (CinematicManager* const cinematics = Managers::CinematicManager.Get()) {
        cinematics->dustEffectDepth = layout.statueDustDepth;
    }

    engine::SceneObject& camera = scene.CreateObject(MENU_CAMERA);
    // The camera starts over the first stage: a centre at the origin puts it at (-8, 110, 63).
    camera.GetTransform().SetPosition(firstCenter + StageController::CameraLookupOffset);
    camera.GetTransform().SetEulerAngles(layout.menuCameraRotation);
    // The map view and its ear; the camera transition switches both with the first-person ones.
    engine::Camera& view = camera.AddComponent<engine::Camera>();
    view.SetFieldOfView(MENU_CAMERA_FIELD_OF_VIEW);
    view.SetClipPlanes(MENU_CAMERA_NEAR, MENU_CAMERA_FAR);
    camera.AddComponent<engine::AudioListener>();

    if (layout.mapHelicopter) {
        MapHelicopterBuilder::Build(scene, *layout.mapHelicopter);
    }
}

} // namespace bulwark
