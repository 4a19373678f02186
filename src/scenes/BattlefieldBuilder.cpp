/*
 * Reads the battlefield layout from JSON, checks it, and turns it into scene objects under one
 * root. Each part of the layout has its own FromJson that checks its values; the layout's FromJson
 * then checks how the lists fit together, so the build can rely on those counts. Get keeps the
 * game's layout for the whole run, and the shorter BuildBattlefield passes it to the full one. The
 * build depends on order: the parent must already be placed, because turret slots are converted to
 * world space, and the stage map must already be in the scene, because its boss points are looked
 * up by name.
 */
#include "scenes/BattlefieldBuilder.h"

#include "enemies/BattlefieldNavigation.h"
#include "enemies/FinishPoint.h"
#include "enemies/Spawner.h"
#include "mission/StageMapLayout.h"
#include "turrets/PauseCamera.h"

#include "core/LayerIDs.h"
#include "core/Layers.h"
#include "turrets/DraggedObject.h"
#include "turrets/TurretSlotFactory.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <cmath>
#include <functional>
#include <vector>

namespace bulwark {
namespace {

using engine::Material;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 GROUND_COLOUR{0.30f, 0.34f, 0.22f, 1.0f};
constexpr Vec4 ROAD_COLOUR{0.26f, 0.25f, 0.23f, 1.0f};
constexpr Vec4 WALL_COLOUR{0.55f, 0.52f, 0.47f, 1.0f};
constexpr Vec4 SANDBAG_COLOUR{0.55f, 0.48f, 0.33f, 1.0f};
// Under the play view's cameras (depth 0 and 1), should both ever be on at once.
constexpr float PAUSE_CAMERA_DEPTH = -2.0f;

// Affects the look only. A surface other than Wood and Metal, Concrete included, gets the light
// grey at the end.
[[nodiscard]] Vec4 SurfaceColour(const std::string& surface) {
    if (surface == "Wood") {
        return {0.5f, 0.36f, 0.2f, 1.0f};
    }
    if (surface == "Metal") {
        return {0.35f, 0.38f, 0.42f, 1.0f};
    }
    return {0.6f, 0.58f, 0.55f, 1.0f};
}

// Block::FromJson already refuses names without a layer, so the concrete fallback serves layouts
// filled in by code and handed straight to BuildBattlefield.
[[nodiscard]] int SurfaceLayer(const std::string& surface) {
    const int layer = NameToLayer(surface);
    return layer >= 0 ? layer : LayerIDs::CONCRETE_LAYER;
}

// A solid box standing on the ground: drawn, struck by bullets, and kept out of by zombies.
SceneObject& AddBlock(SceneObject& parent, std::string name, const Vec3& baseCenter, const Vec3& size,
                      const Vec4& colour, int layer, engine::NavigationSource navigation) {
    SceneObject& block = parent.CreateChild(std::move(name));
    block.SetLayer(layer);
    // The layout gives the centre of the block's footprint, while mesh and collider are centred on
    // the object, so the object is raised by half the height. A block 3 high on ground height 0
    // gets its centre at 1.5 and reaches from 0 to 3.
    block.GetTransform().SetLocalPosition(baseCenter + Vec3(0.0f, size.y * 0.5f, 0.0f));
    block.AddComponent<engine::MeshRenderer>(Mesh::Box(size), Material{.Color = colour});
    auto& collider = block.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetNavigationSource(navigation);
    return block;
}

// The pause view: off until play is paused; taps through it reach the turret slots.
void AddPauseCamera(SceneObject& root, const BattlefieldLayout::CameraView& view) {
    SceneObject& object = root.CreateChild(PAUSE_CAMERA_OBJECT);
    object.GetTransform().SetLocalPosition(view.position);
    object.GetTransform().SetLocalEulerAngles(view.eulerAngles);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(view.fieldOfView);
    camera.SetDepth(PAUSE_CAMERA_DEPTH);
    camera.SetEnabled(false);
    // Starts disabled like the camera, so both have to be switched on for the pause view to take
    // taps. The mask limits its hits to the layers in PauseCamera::TAP_MASK.
    auto& raycaster = object.AddComponent<engine::PhysicsRaycaster>();
    raycaster.SetEventMask(PauseCamera::TAP_MASK);
    raycaster.SetEnabled(false);
    object.AddComponent<PauseCamera>();
}

// The position is local to `parent`. The spawner object passed in is never moved from the
// battlefield's origin, which keeps these positions relative to the battlefield as the layout
// means them.
SceneObject& AddPoint(SceneObject& parent, std::string name, const BattlefieldLayout::Point& point) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(point.position);
    object.GetTransform().SetLocalEulerAngles({0.0f, point.rotationY, 0.0f});
    return object;
}

// Depth-first search that tests `object` itself before its children. With duplicate names the
// first one in child order wins.
SceneObject* FindByName(SceneObject& object, const std::string& name) {
    if (object.Name() == name) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (SceneObject* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Walks the whole scene tree in the worst case, so it suits building rather than per-frame use.
// Returns nullptr when no object has the name.
SceneObject* FindInScene(const engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots()) {
        if (SceneObject* found = FindByName(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

// Each component is checked because a single NaN or infinity would spread into every position and
// length computed from the vector.
[[nodiscard]] Vec3 ReadVec3(const engine::JsonReader& reader, std::string_view key) {
    const auto value = reader.Required<glm::vec3>(key);
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
        reader.Fail(key, "must be finite");
    }
    return value;
}

// ReadVec3 has to check for finite values first: a NaN compares false with 0 and would pass the
// test below. A flat box with one side of 0 is refused too.
[[nodiscard]] Vec3 ReadSize(const engine::JsonReader& reader, std::string_view key) {
    const Vec3 size = ReadVec3(reader, key);
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        reader.Fail(key, "every size must be above 0");
    }
    return size;
}

// One "turretSlots" record; the slot id is its place in the list.
struct TurretSlotValue {
    // `slotId` is not filled in here, since a record doesn't know its index;
    // BattlefieldLayout::FromJson sets it.
    TurretSlotSettings settings;

    static TurretSlotValue FromJson(const engine::JsonReader& reader) {
        TurretSlotValue value;
        value.settings.position = ReadVec3(reader, "position");
        value.settings.heading = reader.Optional<float>("heading", 0.0f);
        value.settings.sweepingAreaAngle = reader.Required<float>("sweepingAreaAngle");
        value.settings.rotationSpeed = reader.Required<float>("rotationSpeed");
        if (!std::isfinite(value.settings.heading)) {
            reader.Fail("heading", "must be finite");
        }
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well. A full circle of 360 is allowed, 0 is not.
        if (!(value.settings.sweepingAreaAngle > 0.0f && value.settings.sweepingAreaAngle <= 360.0f)) {
            reader.Fail("sweepingAreaAngle", "must be above 0 and at most 360 degrees");
        }
        // Infinity is above 0, so it needs the separate finite test.
        if (!(value.settings.rotationSpeed > 0.0f && std::isfinite(value.settings.rotationSpeed))) {
            reader.Fail("rotationSpeed", "must be above 0");
        }
        return value;
    }
};

} // namespace

BattlefieldLayout::Point BattlefieldLayout::Point::FromJson(const engine::JsonReader& reader) {
    return {ReadVec3(reader, "position"), reader.Optional<float>("rotationY", 0.0f)};
}

BattlefieldLayout::Block BattlefieldLayout::Block::FromJson(const engine::JsonReader& reader) {
    Block block{ReadVec3(reader, "center"), ReadSize(reader, "size"), reader.Optional<std::string>("surface", "Concrete")};
    // Any physics layer name is accepted, but only Wood and Metal have a colour of their own in
    // SurfaceColour; the rest are drawn grey.
    if (NameToLayer(block.surface) < 0) {
        reader.Fail("surface", "\"" + block.surface + "\" is not a physics layer name");
    }
    return block;
}

BattlefieldLayout::Volume BattlefieldLayout::Volume::FromJson(const engine::JsonReader& reader) {
    return {ReadVec3(reader, "center"), ReadSize(reader, "size")};
}

BattlefieldLayout::CameraView BattlefieldLayout::CameraView::FromJson(const engine::JsonReader& reader) {
    CameraView view{ReadVec3(reader, "position"), ReadVec3(reader, "eulerAngles"), reader.Required<float>("fieldOfView")};
    // The negated range also refuses NaN.
    if (!(view.fieldOfView >= 1.0f && view.fieldOfView <= 179.0f)) {
        reader.Fail("fieldOfView", "must be between 1 and 179 degrees");
    }
    return view;
}

BattlefieldLayout::Base BattlefieldLayout::Base::FromJson(const engine::JsonReader& reader) {
    Base base{ReadVec3(reader, "center"), ReadSize(reader, "size"), reader.Optional<float>("wallThickness", 0.7f)};
    // The walls are built inward from the outer size, so two thicknesses must fit into the shorter
    // horizontal side. A base of 10 by 8 takes walls thinner than 4; at 4 the inside would be
    // gone, and the east and west walls, `size.z - 2 * t` long, could end up with no length.
    if (!(base.wallThickness > 0.0f) || 2.0f * base.wallThickness >= std::min(base.size.x, base.size.z)) {
        reader.Fail("wallThickness", "must be above 0 and leave room inside the walls");
    }
    return base;
}

BattlefieldLayout BattlefieldLayout::FromJson(engine::JsonReader& reader) {
    BattlefieldLayout layout;
    layout.groundSize = reader.Required<glm::vec2>("groundSize");
    if (!(layout.groundSize.x > 0.0f) || !(layout.groundSize.y > 0.0f)) {
        reader.Fail("groundSize", "must be above 0");
    }
    layout.playerStartHeading = reader.Optional<float>("playerStartHeading", 0.0f);
    layout.spawnerPerDirection = reader.Optional<int>("spawnerPerDirection", 2);
    layout.spawnPoints = reader.Required<std::vector<Point>>("spawnPoints");
    layout.targetPoints = reader.Required<std::vector<Point>>("targetPoints");
    // Comes before the target check, which divides by the number of spawn points.
    if (layout.spawnPoints.empty()) {
        reader.Fail("spawnPoints", "needs at least one spawn point");
    }
    // The sign is tested first: it keeps 0 out of the modulo and a negative number out of the cast
    // to unsigned. 8 spawn points at 2 per direction make 4 directions; 7 points are refused.
    if (layout.spawnerPerDirection <= 0 ||
        layout.spawnPoints.size() % static_cast<std::size_t>(layout.spawnerPerDirection) != 0) {
        reader.Fail("spawnerPerDirection", "must divide the number of spawn points");
    }
    // With 8 spawn points, 8, 16 or 24 targets are accepted and 12 is refused, as 12 % 8 leaves 4.
    // With 16, targets 0 and 1 belong to spawn point 0, 2 and 3 to spawn point 1.
    if (layout.targetPoints.empty() || layout.targetPoints.size() % layout.spawnPoints.size() != 0) {
        // Each spawn point owns the same number of consecutive target points.
        reader.Fail("targetPoints", "must be a whole, non-zero number per spawn point");
    }
    layout.border = reader.Required<Volume>("border");
    layout.base = reader.Required<Base>("base");
    for (const TurretSlotValue& slot : reader.Optional<std::vector<TurretSlotValue>>("turretSlots", {})) {
        layout.turretSlots.push_back(slot.settings);
        // Set after the push, so the first slot gets 0. Moving a record within the file therefore
        // changes its id.
        layout.turretSlots.back().slotId = static_cast<int>(layout.turretSlots.size()) - 1;
    }
    layout.obstacles = reader.Optional<std::vector<Block>>("obstacles", {});
    layout.pauseCamera = reader.Find<CameraView>("pauseCamera");
    return layout;
}

const BattlefieldLayout& BattlefieldLayout::Get() {
    // The first call loads the file, and C++ runs this initialiser once even if threads arrive
    // together. Later edits to the file are not seen until the next run. If loading throws,
    // nothing is kept and the next call tries again.
    static const BattlefieldLayout layout = [] {
        // "Layouts" lies beside the directory that Resources::Root() names, not inside it. The
        // resource root has to be set before the first call.
        const auto file = engine::Resources::Root().parent_path() / "Layouts" / FILE_NAME;
        const engine::Json document = engine::Resources::ParseFile(file);
        return engine::JsonReader::ReadDocument<BattlefieldLayout>(document, file.string(), "Battlefield",
                                                                    engine::Resources::Strict());
    }();
    return layout;
}

SceneObject& BuildBattlefield(engine::Scene& scene, SceneObject* parent) {
    return BuildBattlefield(scene, parent, BattlefieldLayout::Get());
}

SceneObject& BuildBattlefield(engine::Scene& scene, SceneObject* parent, const BattlefieldLayout& layout) {
    SceneObject& root = parent != nullptr ? parent->CreateChild(BATTLEFIELD_OBJECT) : scene.CreateObject(BATTLEFIELD_OBJECT);

    // Ground: walkable for the navmesh, dirt for the bullets. Its top is at height 0.
    SceneObject& ground = root.CreateChild("BattlefieldGround");
    ground.SetLayer(LayerIDs::DIRT_LAYER);
    // The collider is 0.2 thick and centred at -0.1, so it fills -0.2 to 0. The drawn plane is a
    // child raised by the same 0.1 to lie exactly on top; change the thickness and both offsets
    // together.
    ground.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    auto& groundCollider = ground.AddComponent<engine::BoxCollider>();
    groundCollider.SetSize({layout.groundSize.x, 0.2f, layout.groundSize.y});
    groundCollider.SetNavigationSource(engine::NavigationSource::WALKABLE);
    SceneObject& groundLook = ground.CreateChild("GroundSurface");
    groundLook.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    groundLook.AddComponent<engine::MeshRenderer>(Mesh::Plane(layout.groundSize.x, layout.groundSize.y, 8),
                                                  Material{.Color = GROUND_COLOUR});

    // Roads from each spawn point to the base, drawn only.
    for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i) {
        const Vec3 from = layout.spawnPoints[i].position;
        const Vec3 to = layout.base.center;
        const Vec3 middle = (from + to) * 0.5f;
        // Length and heading ignore height, since the road lies flat. For a spawn point at (40, 0,
        // 0) and a base at the origin, the length is 40, the middle is at x 20 and the heading is
        // atan2(-40, 0), or -90 degrees.
        const float length = glm::length(Vec3(to.x - from.x, 0.0f, to.z - from.z));
        SceneObject& road = root.CreateChild("Road" + std::to_string(i));
        // Lifted 0.01 above the ground plane; at equal height the two surfaces would flicker
        // through each other.
        road.GetTransform().SetLocalPosition({middle.x, 0.01f, middle.z});
        road.GetTransform().SetLocalEulerAngles({0.0f, glm::degrees(std::atan2(to.x - from.x, to.z - from.z)), 0.0f});
        road.AddComponent<engine::MeshRenderer>(Mesh::Plane(3.0f, length, 1), Material{.Color = ROAD_COLOUR});
    }

    // The base: four walls that zombies strike from outside, sandbags on top.
    SceneObject& base = root.CreateChild("BattlefieldBase");
    base.GetTransform().SetLocalPosition(layout.base.center);
    const Vec3 size = layout.base.size;
    const float t = layout.base.wallThickness;
    // Centres are relative to the base and on the ground, as AddBlock expects. North and south
    // walls take the full width, and east and west fit between them, so the corners don't overlap.
    // For a base of 10 by 10 with walls of 0.7, the north wall is centred at z 4.65 and covers 4.3
    // to 5, and the east wall is 8.6 long.
    const struct {
        const char* name;
        Vec3 center;
        Vec3 size;
    } walls[] = {
        {"WallNorth", {0.0f, 0.0f, size.z * 0.5f - t * 0.5f}, {size.x, size.y, t}},
        {"WallSouth", {0.0f, 0.0f, -size.z * 0.5f + t * 0.5f}, {size.x, size.y, t}},
        {"WallEast", {size.x * 0.5f - t * 0.5f, 0.0f, 0.0f}, {t, size.y, size.z - 2.0f * t}},
        {"WallWest", {-size.x * 0.5f + t * 0.5f, 0.0f, 0.0f}, {t, size.y, size.z - 2.0f * t}},
    };
    for (const auto& wall : walls) {
        SceneObject& block = AddBlock(base, wall.name, wall.center, wall.size, WALL_COLOUR, LayerIDs::CONCRETE_LAYER,
                                      engine::NavigationSource::OBSTACLE);
        // Drawn only: the sandbags get no collider, so neither bullets nor the navmesh take
        // account of them.
        block.CreateChild("Sandbags")
            .AddComponent<engine::MeshRenderer>(Mesh::Box({wall.size.x * 1.02f, 0.35f, wall.size.z * 1.3f}),
                                                Material{.Color = SANDBAG_COLOUR});
        // The block's origin is the wall's middle, so its top is half the height up. 0.17 is just
        // under half of the sandbags' 0.35, which sinks them 0.005 into the wall and leaves no
        // gap.
        block.Find("Sandbags")->GetTransform().SetLocalPosition({0.0f, wall.size.y * 0.5f + 0.17f, 0.0f});
    }

    // The turret slots around the base, and the preview that a drag from the placement screen
    // moves over the ground and the slots.
    if (!layout.turretSlots.empty()) {
        // The layout places them relative to the battlefield, the factory in the world.
        std::vector<TurretSlotSettings> slots = layout.turretSlots;
        const engine::Transform& frame = root.GetTransform();
        for (TurretSlotSettings& slot : slots) {
            // Uses the root's transform as it is now, so the parent must have its final place
            // before the build.
            slot.position = frame.TransformPoint(slot.position);
            // Only the turn about the vertical is added, which assumes an upright battlefield. A
            // slot heading of 30 on a battlefield turned by 90 becomes 120; sums past 360 are not
            // wrapped.
            slot.heading += frame.EulerAngles().y;
        }
        TurretSlotFactory::BuildPlacer(root, slots);
    }
    // Created even when the layout has no turret slots.
    auto& preview = root.CreateChild("DraggedObject").AddComponent<DraggedObject>();
    preview.m_collisionSurfaces = {Layers::DIRT_LAYER, Layers::TURRET_SLOT_LAYER};
    preview.m_TurretSlotLayerMask = Layers::TURRET_SLOT_LAYER;

    // Cover on the field.
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
        const auto& obstacle = layout.obstacles[i];
        // One surface name picks both the colour and the physics layer, so a Wood block looks like
        // wood and is struck as wood.
        AddBlock(root, "Cover" + std::to_string(i), obstacle.center, obstacle.size, SurfaceColour(obstacle.surface),
                 SurfaceLayer(obstacle.surface), engine::NavigationSource::OBSTACLE);
    }

    // Spawning.
    SceneObject& spawnerObject = root.CreateChild("Spawner");
    auto& spawner = spawnerObject.AddComponent<Spawner>();
    spawner.m_SpawnerPerDirection = layout.spawnerPerDirection;
    // Points are added in layout order, which must be kept: direction and target ownership follow
    // from the index alone.
    for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i) {
        spawner.m_SpawnPoints.emplace_back(&AddPoint(spawnerObject, "SpawnPoint" + std::to_string(i), layout.spawnPoints[i]));
    }
    for (std::size_t i = 0; i < layout.targetPoints.size(); ++i) {
        spawner.m_TargetPoints.emplace_back(&AddPoint(spawnerObject, "TargetPoint" + std::to_string(i), layout.targetPoints[i]));
    }
    // The stage map lays out a boss start and target point per stage; the spawner hands them out.
    for (int stage = 0;; ++stage) {
        SceneObject* start = FindInScene(scene, StageMapLayout::BossStartPointName(stage));
        SceneObject* target = FindInScene(scene, StageMapLayout::BossTargetPointName(stage));
        if (start == nullptr || target == nullptr) {
            break;
        }
        spawner.m_StageBossStartPoints.emplace_back(start);
        spawner.m_StageBossTargetPoints.emplace_back(target);
    }

    // The border: a zombie's body entering it has passed into the base.
    SceneObject& border = root.CreateChild("Border");
    // Unlike a block, the volume is centred on its point in height as well: a border 4 high at
    // height 0 reaches from -2 to 2.
    border.GetTransform().SetLocalPosition(layout.border.center);
    auto& trigger = border.AddComponent<engine::BoxCollider>();
    trigger.SetSize(layout.border.size);
    // As a trigger it reports what enters without stopping it, so bodies can pass through.
    trigger.SetTrigger(true);
    border.AddComponent<FinishPoint>();

    if (layout.pauseCamera) {
        AddPauseCamera(root, *layout.pauseCamera);
    }

    // Added after the ground, walls and cover have their colliders, which are the navmesh's
    // walkable and obstacle sources. Put new ones above this line.
    root.AddComponent<BattlefieldNavigation>();
    return root;
}

} // namespace bulwark
