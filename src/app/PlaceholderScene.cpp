/*
 * Fills a scene with fixed shapes, one light and one camera, using only meshes built in code. Each
 * object is created through the scene first, then gets its transform and components through the
 * reference that comes back. Nothing is looked up beforehand, so a second call on the same scene
 * adds a second set.
 */
#include "app/PlaceholderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace bulwark {
namespace {

using engine::Material;
using engine::Mesh;
using engine::Vec3;
using engine::Vec4;

engine::SceneObject& AddBlock(engine::Scene& scene, std::string name, const Vec3& position, const Vec3& size,
                              const Vec4& colour) {
    engine::SceneObject& block = scene.CreateObject(std::move(name));
    block.GetTransform().SetPosition(position);
    block.AddComponent<engine::MeshRenderer>(Mesh::Box(size), Material{.Color = colour});
    return block;
}

} // namespace

void BuildPlaceholderScene(engine::Scene& scene) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::MeshRenderer>(Mesh::Plane(200.0f, 200.0f, 8),
                                              Material{.Color = {0.32f, 0.36f, 0.24f, 1.0f}});

    // The base wall behind the firing position, and its gate.
    AddBlock(scene, "BaseWall", {0.0f, 1.5f, -4.0f}, {16.0f, 3.0f, 0.8f}, {0.55f, 0.52f, 0.48f, 1.0f});
    // The wall is 0.8 deep around z = -4.0, so its front face lies at -3.6. The gate spans -3.65
    // to -3.35: it sinks slightly into the wall and shows in front of it.
    AddBlock(scene, "BaseGate", {0.0f, 1.2f, -3.5f}, {3.0f, 2.4f, 0.3f}, {0.40f, 0.27f, 0.16f, 1.0f});

    // Cover on the field the zombies walk across.
    const Vec3 obstacles[] = {{-6.0f, 0.6f, 12.0f}, {5.0f, 0.6f, 18.0f}, {-2.0f, 0.6f, 26.0f}, {9.0f, 0.6f, 30.0f}};
    // The y of 0.6 is half the crate height of 1.2, which rests the box on the ground at y = 0.
    for (const Vec3& position : obstacles) {
        AddBlock(scene, "Crate", position, {1.6f, 1.2f, 1.6f}, {0.50f, 0.36f, 0.20f, 1.0f});
    }
    engine::SceneObject& barrel = scene.CreateObject("Barrel");
    barrel.GetTransform().SetPosition({2.5f, 0.9f, 8.0f});
    barrel.AddComponent<engine::MeshRenderer>(Mesh::Cylinder(0.5f, 1.8f),
                                              Material{.Color = {0.62f, 0.12f, 0.10f, 1.0f}});
    engine::SceneObject& lamp = scene.CreateObject("Lamp");
    lamp.GetTransform().SetPosition({-3.0f, 3.0f, 6.0f});
    lamp.AddComponent<engine::MeshRenderer>(Mesh::Sphere(0.3f),
                                            Material{.Color = {1.0f, 0.9f, 0.6f, 1.0f}, .Emissive = {1.0f, 0.8f, 0.4f}});

    engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();

    engine::SceneObject& camera = scene.CreateObject("MainCamera");
    camera.SetTag("MainCamera");
    // Behind and above the base, looking over the wall onto the field.
    camera.GetTransform().SetPosition({0.0f, 5.0f, -12.0f});
    // From a height of 5, a view axis tilted down 14 degrees meets the ground about 20 units
    // ahead, near z = 8, where the barrel stands.
    camera.GetTransform().SetEulerAngles({14.0f, 0.0f, 0.0f});
    camera.AddComponent<engine::Camera>();
}

} // namespace bulwark
