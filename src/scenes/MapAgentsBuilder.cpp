/*
 * Builds the figures that move about the map behind the battlefield from a JSON layout: walkers
 * from an enemy model and tanks from plain boxes. The layout is read and checked once, then
 * BuildMapAgents turns each entry into a path of way point objects, a body with a NavAgent, and a
 * wandering agent that holds both. One controller on the holder object collects the agents in
 * layout order. The build step indexes the first two way points without checking, so it relies on
 * the rules that Figure::FromJson applies.
 */
#include "scenes/MapAgentsBuilder.h"

#include "audio/GameSounds.h"
#include "enemies/BossZombieMapAgent.h"
#include "enemies/EnemyModels.h"
#include "enemies/MapAgentController.h"
#include "enemies/TankMapAgent.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Paths.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <cmath>

namespace bulwark {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

constexpr const char* VEHICLE_CLIP = "vehicle_loop";
// The engine carries over the map but stays under the menu music and the helicopter.
constexpr float VEHICLE_VOLUME = 0.35f;
// Crowd sizes: a person, and the tank's hull.
constexpr float WALKER_RADIUS = 0.35f;
constexpr float WALKER_HEIGHT = 1.8f;
// With the hull 2.8 wide, 1.6 reaches a little past its half width of 1.4. Both sizes are for
// scale 1 and are multiplied by the figure's scale later.
constexpr float TANK_RADIUS = 1.6f;
constexpr float TANK_HEIGHT = 2.4f;

constexpr Vec4 HULL_COLOUR{0.30f, 0.34f, 0.20f, 1.0f};
constexpr Vec4 TRACK_COLOUR{0.14f, 0.14f, 0.13f, 1.0f};

void AddPart(SceneObject& parent, const char* name, const Vec3& size, const Vec4& colour, const Vec3& position) {
    SceneObject& part = parent.CreateChild(name);
    part.GetTransform().SetLocalPosition(position);
    part.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), engine::Material{.Color = colour});
}

// About 6.5 m long, gun towards +Z (its forward, which the agent turns where it drives).
void BuildTankModel(SceneObject& tank) {
    // Positions are box centres with the ground at y = 0: a track 0.8 high centred at 0.4 stands
    // exactly on it.
    AddPart(tank, "Hull", {2.8f, 1.0f, 5.6f}, HULL_COLOUR, {0.0f, 0.9f, 0.0f});
    AddPart(tank, "TrackLeft", {0.7f, 0.8f, 6.0f}, TRACK_COLOUR, {-1.6f, 0.4f, 0.0f});
    AddPart(tank, "TrackRight", {0.7f, 0.8f, 6.0f}, TRACK_COLOUR, {1.6f, 0.4f, 0.0f});
    AddPart(tank, "Turret", {1.9f, 0.8f, 2.4f}, HULL_COLOUR, {0.0f, 1.8f, -0.3f});
    AddPart(tank, "Barrel", {0.22f, 0.22f, 3.2f}, TRACK_COLOUR, {0.0f, 1.85f, 2.4f});
}

// Yaw in degrees with 0 along +Z and 90 along +X, hence x before z in atan2: from (0, 0, 0) to (5,
// 0, 0) gives 90. Height is ignored, and two equal points give 0.
[[nodiscard]] float HeadingTowards(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

} // namespace

MapAgentsLayout::Figure MapAgentsLayout::Figure::FromJson(const engine::JsonReader& reader) {
    Figure figure;
    figure.name = reader.Required<std::string>("name");
    if (figure.name.empty()) {
        reader.Fail("name", "must not be empty");
    }
    figure.kind = reader.Required<Kind>("kind");
    // Optional because a tank is put together from boxes and never reads it; only a walker is held
    // to having one.
    figure.model = reader.Optional<std::string>("model", "");
    if (figure.kind == Kind::Walker && figure.model.empty()) {
        reader.Fail("model", "a walker needs a model (\"Zombies/Zombie03\")");
    }
    figure.scale = reader.Optional<float>("scale", 1.0f);
    // The negated comparison also catches NaN, which a plain "<= 0" would let through; isfinite
    // then rules out infinity.
    if (!(figure.scale > 0.0f) || !std::isfinite(figure.scale)) {
        reader.Fail("scale", "must be above 0");
    }
    figure.speed = reader.Required<float>("speed");
    if (!(figure.speed > 0.0f) || !std::isfinite(figure.speed)) {
        reader.Fail("speed", "must be above 0");
    }
    figure.wayPoints = reader.Required<std::vector<glm::vec3>>("wayPoints");
    // The first point is the starting place and the second gives the starting heading, so
    // BuildMapAgents reads both.
    if (figure.wayPoints.size() < 2) {
        reader.Fail("wayPoints", "a path needs at least two points");
    }
    for (const glm::vec3& point : figure.wayPoints) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
            reader.Fail("wayPoints", "every point must be finite");
        }
    }
    return figure;
}

MapAgentsLayout MapAgentsLayout::FromJson(const engine::JsonReader& reader) {
    MapAgentsLayout layout;
    // An empty list passes and yields a holder whose controller has no agents.
    layout.figures = reader.Required<std::vector<Figure>>("figures");
    return layout;
}

const MapAgentsLayout& MapAgentsLayout::Get() {
    // Parsed on the first call and kept for the rest of the run, so later edits to the file have
    // no effect until a restart.
    static const MapAgentsLayout layout = [] {
        const auto file = engine::Paths::AssetRoot() / "Layouts" / FILE_NAME;
        const engine::Json document = engine::Resources::ParseFile(file);
        return engine::JsonReader::ReadDocument<MapAgentsLayout>(document, file.string(), "MapAgents",
                                                                 engine::Resources::Strict());
    }();
    return layout;
}

SceneObject& BuildMapAgents(SceneObject& battlefield) { return BuildMapAgents(battlefield, MapAgentsLayout::Get()); }

SceneObject& BuildMapAgents(SceneObject& battlefield, const MapAgentsLayout& layout) {
    SceneObject& holder = battlefield.CreateChild(MAP_AGENTS_OBJECT);
    auto& controller = holder.AddComponent<MapAgentController>();
    for (const MapAgentsLayout::Figure& figure : layout.figures) {
        // The path hangs under the holder, not under the figure, so the way points stay put while
        // the figure moves.
        SceneObject& path = holder.CreateChild(figure.name + "Path");
        std::vector<engine::Handle<SceneObject>> wayPoints;
        for (std::size_t i = 0; i < figure.wayPoints.size(); ++i) {
            SceneObject& point = path.CreateChild(fmt::format("WayPoint{}", i));
            point.GetTransform().SetLocalPosition(figure.wayPoints[i]);
            wayPoints.emplace_back(&point);
        }

        const bool tank = figure.kind == MapAgentsLayout::Kind::Tank;
        SceneObject& body = tank ? holder.CreateChild(figure.name)
                                 : EnemyModels::BuildMapFigure(holder, figure.name, figure.model);
        body.GetTransform().SetLocalPosition(figure.wayPoints[0]);
        body.GetTransform().SetLocalScale(Vec3(figure.scale));
        body.GetTransform().SetLocalEulerAngles({0.0f, HeadingTowards(figure.wayPoints[0], figure.wayPoints[1]), 0.0f});
        auto& agent = body.AddComponent<engine::NavAgent>();
        agent.SetSpeed(figure.speed);
        // Speed is taken as given, but the crowd size follows the scale: a walker at scale 2 gets
        // radius 0.7 and height 3.6.
        agent.SetRadius((tank ? TANK_RADIUS : WALKER_RADIUS) * figure.scale);
        agent.SetHeight((tank ? TANK_HEIGHT : WALKER_HEIGHT) * figure.scale);
        agent.SetAngularSpeed(tank ? 60.0f : 180.0f);

        WanderingMapAgent* wanderer = nullptr;
        if (tank) {
            // The parts become children of the body and so take on its scale and heading.
            BuildTankModel(body);
            auto& audio = body.AddComponent<engine::AudioSource>();
            audio.SetVolume(VEHICLE_VOLUME);
            audio.SetLoop(true);
            auto& tankAgent = body.AddComponent<TankMapAgent>();
            tankAgent.vehicleAudioSource = &audio;
            tankAgent.vehicleAudioClip = GameSounds::Library().Get(VEHICLE_CLIP);
            wanderer = &tankAgent;
        } else {
            auto& walker = body.AddComponent<BossZombieMapAgent>();
            walker.animator = body.GetComponent<engine::Animator>();
            wanderer = &walker;
        }
        // Shared by both kinds through the base class; wanderer is set in either branch. These
        // fields are still empty while AddComponent runs, so the agents cannot use them that
        // early.
        wanderer->wayPoints = std::move(wayPoints);
        wanderer->agent = &agent;
        controller.mapAgents.emplace_back(wanderer);
    }
    return holder;
}

} // namespace bulwark
