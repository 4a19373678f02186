#include "mission/MapHelicopterBuilder.h"

#include "effects/CombatSounds.h"
#include "mission/MovementManager.h"
#include "mission/AIHelicopterController.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <utility>

namespace bulwark {
namespace {

using engine::Vec3;
using engine::Vec4;

// Paint of the model: olive hull, dark glass and metal.
constexpr Vec4 HULL_COLOUR{0.32f, 0.38f, 0.22f, 1.0f};
constexpr Vec4 GLASS_COLOUR{0.12f, 0.16f, 0.2f, 1.0f};
constexpr Vec4 METAL_COLOUR{0.18f, 0.18f, 0.18f, 1.0f};
// The propeller sound carries over the map but stays under the menu music.
constexpr float PROPELLER_VOLUME = 0.6f;

engine::SceneObject& AddPart(engine::SceneObject& parent, std::string name,
                             std::shared_ptr<const engine::Mesh> mesh, const Vec4& colour,
                             const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
    engine::SceneObject& part = parent.CreateChild(std::move(name));
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles(euler);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material{.Color = colour});
    return part;
}

// About 9 m from nose to tail propeller, nose towards +Z (its forward, which the flight keeps ahead).
void BuildModel(engine::SceneObject& helicopter, engine::SceneObject*& propeller,
                engine::SceneObject*& rotorBlade) {
    AddPart(helicopter, "Body", engine::Mesh::Capsule(1.1f, 4.6f, 12, 4), HULL_COLOUR, Vec3(0.0f),
            Vec3(90.0f, 0.0f, 0.0f));
    AddPart(helicopter, "Cockpit", engine::Mesh::Sphere(0.85f, 12, 6), GLASS_COLOUR, Vec3(0.0f, 0.35f, 1.6f));
    AddPart(helicopter, "Tail", engine::Mesh::Box(Vec3(0.35f, 0.45f, 4.0f)), HULL_COLOUR,
            Vec3(0.0f, 0.3f, -4.0f));
    AddPart(helicopter, "Fin", engine::Mesh::Box(Vec3(0.12f, 1.1f, 0.7f)), HULL_COLOUR,
            Vec3(0.0f, 0.9f, -5.8f));
    AddPart(helicopter, "SkidLeft", engine::Mesh::Box(Vec3(0.1f, 0.1f, 3.4f)), METAL_COLOUR,
            Vec3(-0.9f, -1.35f, 0.2f));
    AddPart(helicopter, "SkidRight", engine::Mesh::Box(Vec3(0.1f, 0.1f, 3.4f)), METAL_COLOUR,
            Vec3(0.9f, -1.35f, 0.2f));
    AddPart(helicopter, "Mast", engine::Mesh::Cylinder(0.12f, 0.5f, 8), METAL_COLOUR, Vec3(0.0f, 1.3f, 0.0f));

    // The tail propeller turns about its X axis: its blade lies across the tail's side.
    engine::SceneObject& tailHub = helicopter.CreateChild(MapHelicopterBuilder::PROPELLER);
    tailHub.GetTransform().SetLocalPosition(Vec3(0.3f, 0.5f, -5.9f));
    AddPart(tailHub, "Blade", engine::Mesh::Box(Vec3(0.05f, 1.5f, 0.16f)), METAL_COLOUR, Vec3(0.0f));
    propeller = &tailHub;

    // The rotor blade turns about its Y axis: two long blades crossed over the cabin.
    engine::SceneObject& rotorHub = helicopter.CreateChild(MapHelicopterBuilder::ROTOR_BLADE);
    rotorHub.GetTransform().SetLocalPosition(Vec3(0.0f, 1.6f, 0.0f));
    AddPart(rotorHub, "BladeA", engine::Mesh::Box(Vec3(8.0f, 0.06f, 0.3f)), METAL_COLOUR, Vec3(0.0f));
    AddPart(rotorHub, "BladeB", engine::Mesh::Box(Vec3(0.3f, 0.06f, 8.0f)), METAL_COLOUR, Vec3(0.0f));
    rotorBlade = &rotorHub;
}

} // namespace

engine::SceneObject& MapHelicopterBuilder::Build(engine::Scene& scene,
                                                 const StageMapLayout::HelicopterPath& path) {
    engine::SceneObject& helicopter = scene.CreateObject(MAP_HELICOPTER);

    // The path object is the helicopter itself: its rotation is the one it takes off with.
    helicopter.GetTransform().SetEulerAngles(Vec3(0.0f, path.rotationY, 0.0f));
    MovementManager& movement = helicopter.AddComponent<MovementManager>();
    movement._targetPoints = path.targetPoints;
    movement._controlPoints = path.controlPoints;

    engine::SceneObject* propeller = nullptr;
    engine::SceneObject* rotorBlade = nullptr;
    BuildModel(helicopter, propeller, rotorBlade);

    engine::AudioSource& audio = helicopter.AddComponent<engine::AudioSource>();
    audio.SetVolume(PROPELLER_VOLUME);

    AIHelicopterController& controller = helicopter.AddComponent<AIHelicopterController>();
    controller.propeller = propeller;
    controller.rotorBlade = rotorBlade;
    controller.helicopterAudioSource = &audio;
    // One synthesised clip library serves every sound of the game.
    controller.helicopterPropellerClip = CombatSounds::Library().Get(PROPELLER_CLIP);
    controller.m_PathCycleDuration = path.pathCycleDuration;
    controller.movementManager = &movement;
    return helicopter;
}

} // namespace bulwark
