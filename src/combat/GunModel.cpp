/*
 * Builds a first-person gun from a unit box and a unit cylinder, scaled and placed as children of
 * a model root. Dress takes the proportions of the weapon's class group from a table, lays the gun
 * out backwards from the muzzle, and sends each piece through Part, which finds or makes the
 * child, and Place, which sets its transform, colour and visibility. Children are looked up by
 * name, so dressing a root again reshapes the parts it finds.
 */
#include "combat/GunModel.h"

#include "combat/Weapon.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>

namespace bulwark {
namespace {

using engine::Vec3;
using engine::Vec4;

// The shape of one class group, in metres (the gun's local space: +Z forward, +Y up).
struct GroupShape {
    Vec3 receiver;      // size
    float barrelLength;
    float barrelRadius;
    float stockLength;  // 0: none
    Vec3 magazine;      // size
    float magazineZ;    // centre along Z, as a fraction of the receiver from its back
    Vec4 color;
};

// Rows are picked by the enumeration's number, so their order must follow WeaponClassGroup.
// Numbers outside 0 to 6 take the nearest row: 9 gives the last one.
const GroupShape& ShapeOf(WeaponClassGroup group) {
    static const std::array<GroupShape, 7> shapes = {{
        {{0.032f, 0.042f, 0.16f}, 0.03f, 0.007f, 0.0f, {0.026f, 0.05f, 0.03f}, 0.15f, {0.16f, 0.16f, 0.17f, 1.0f}},
        {{0.05f, 0.07f, 0.26f}, 0.40f, 0.012f, 0.26f, {0.028f, 0.028f, 0.30f}, 1.2f, {0.30f, 0.22f, 0.14f, 1.0f}},
        {{0.045f, 0.065f, 0.24f}, 0.08f, 0.009f, 0.14f, {0.028f, 0.14f, 0.038f}, 0.6f, {0.12f, 0.12f, 0.13f, 1.0f}},
        {{0.05f, 0.075f, 0.34f}, 0.26f, 0.010f, 0.24f, {0.03f, 0.15f, 0.055f}, 0.55f, {0.22f, 0.24f, 0.18f, 1.0f}},
        {{0.05f, 0.065f, 0.40f}, 0.50f, 0.011f, 0.30f, {0.03f, 0.06f, 0.06f}, 0.5f, {0.20f, 0.22f, 0.16f, 1.0f}},
        {{0.07f, 0.10f, 0.46f}, 0.42f, 0.016f, 0.26f, {0.08f, 0.09f, 0.09f}, 0.45f, {0.14f, 0.15f, 0.13f, 1.0f}},
        {{0.06f, 0.08f, 0.40f}, 0.30f, 0.012f, 0.22f, {0.04f, 0.12f, 0.06f}, 0.5f, {0.25f, 0.25f, 0.3f, 1.0f}},
    }};
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(group), 0, 6));
    return shapes[index];
}

// Mesh and layer are set only when the child is made; a child that is found comes back as it is.
engine::SceneObject& Part(engine::SceneObject& root, std::string_view name, const std::shared_ptr<const engine::Mesh>& mesh,
                          int layer) {
    if (engine::SceneObject* found = root.Find(name)) {
        return *found;
    }
    engine::SceneObject& part = root.CreateChild(std::string(name));
    part.SetLayer(layer);
    part.AddComponent<engine::MeshRenderer>(mesh);
    return part;
}

void Place(engine::SceneObject& part, Vec3 position, Vec3 size, Vec4 color, Vec3 euler = Vec3(0.0f)) {
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles(euler);
    part.GetTransform().SetLocalScale(size);
    if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
        engine::Material material;
        material.Color = color;
        material.Fogged = false;
        renderer->SetMaterial(material);
    }
    // A size of zero on one axis hides the whole part, which is how Dress leaves out a stock or
    // fore-end. The flag is set either way, so a part given a full size is switched on again.
    part.SetActive(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f);
}

} // namespace

const std::shared_ptr<const engine::Mesh>& GunModel::UnitBox() {
    static const std::shared_ptr<const engine::Mesh> box = engine::Mesh::Box(Vec3(1.0f));
    return box;
}

const std::shared_ptr<const engine::Mesh>& GunModel::UnitCylinderZ() {
    static const std::shared_ptr<const engine::Mesh> cylinder = [] {
        // The engine's cylinder stands along Y; turn its vertices to lie along Z.
        const auto upright = engine::Mesh::Cylinder(0.5f, 1.0f, 16);
        std::vector<engine::MeshVertex> vertices = upright->Vertices();
        for (engine::MeshVertex& v : vertices) {
            // A quarter turn about X: the top (0, 0.5, 0) goes to (0, 0, 0.5). The minus sign
            // makes it a rotation and not a mirror image, so the triangles keep their winding and
            // the indices can be reused unchanged.
            v.Position = Vec3(v.Position.x, -v.Position.z, v.Position.y);
            v.Normal = Vec3(v.Normal.x, -v.Normal.z, v.Normal.y);
        }
        return std::make_shared<engine::Mesh>(std::move(vertices), upright->Indices());
    }();
    return cylinder;
}

void GunModel::Dress(engine::SceneObject& modelRoot, const Weapon& weapon, int layer) {
    const GroupShape& shape = ShapeOf(weapon.WeaponClassGroup());
    // Keeps the receiver's front at least 0.05 ahead of the root's origin. With a barrel of 0.40
    // and a muzzle point at 0.30, the muzzle moves to 0.45 and the front lands on 0.05.
    const float muzzleZ = std::max(weapon.MuzzlePosition().z, shape.barrelLength + 0.05f);
    const float muzzleY = weapon.MuzzlePosition().y;
    const float receiverFront = muzzleZ - shape.barrelLength;
    const float receiverBack = receiverFront - shape.receiver.z;
    // The barrel's axis runs above the receiver's centre: a receiver 0.07 high is centred 0.021
    // below it.
    const float receiverY = muzzleY - shape.receiver.y * 0.3f;
    const Vec4 metal = shape.color;
    const Vec4 dark{metal.r * 0.6f, metal.g * 0.6f, metal.b * 0.6f, 1.0f};

    Place(Part(modelRoot, "Receiver", UnitBox(), layer), {0.0f, receiverY, (receiverFront + receiverBack) * 0.5f},
          shape.receiver, metal);
    Place(Part(modelRoot, "Barrel", UnitCylinderZ(), layer), {0.0f, muzzleY, receiverFront + shape.barrelLength * 0.5f},
          {shape.barrelRadius * 2.0f, shape.barrelRadius * 2.0f, shape.barrelLength}, dark);
    // The centre lies 0.04 under the receiver while half the grip's height is 0.045, so the two
    // overlap by 0.005 before the tilt and show no gap.
    Place(Part(modelRoot, "Grip", UnitBox(), layer),
          {0.0f, receiverY - shape.receiver.y * 0.5f - 0.04f, receiverBack + shape.receiver.z * 0.22f},
          {0.028f, 0.09f, 0.04f}, dark, {-15.0f, 0.0f, 0.0f});
    const float stock = shape.stockLength;
    Place(Part(modelRoot, "Stock", UnitBox(), layer), {0.0f, receiverY - 0.01f, receiverBack - stock * 0.5f},
          {stock > 0.0f ? shape.receiver.x * 0.8f : 0.0f, shape.receiver.y * 0.9f, stock}, metal);
    const bool tube = weapon.WeaponClassGroup() == WeaponClassGroup::SHOTGUN;
    const Vec3 magazine = shape.magazine;
    // A fraction of 0.6 on a receiver 0.24 long puts the magazine's centre 0.144 ahead of the
    // receiver's back.
    const float magazineZ = receiverBack + shape.receiver.z * shape.magazineZ;
    const float magazineY = tube ? muzzleY - shape.barrelRadius - magazine.y * 0.5f
                                 : receiverY - shape.receiver.y * 0.5f - magazine.y * 0.5f;
    // A tube starts a tenth of its length inside the receiver: one 0.30 long runs from 0.03 behind
    // the receiver's front to 0.27 ahead of it. Its z ignores the table's magazineZ.
    Place(Part(modelRoot, "Magazine", UnitBox(), layer), {0.0f, magazineY, tube ? receiverFront + magazine.z * 0.4f : magazineZ},
          magazine, tube ? dark : Vec4(0.1f, 0.1f, 0.1f, 1.0f), tube ? Vec3(0.0f) : Vec3(8.0f, 0.0f, 0.0f));
    const bool handgun = weapon.WeaponClassGroup() == WeaponClassGroup::HANDGUN;
    // Covers the barrel from 2.5% to 47.5% of its length, so 0.01 to 0.19 on a barrel of 0.40.
    // Zero width hides it on handguns.
    Place(Part(modelRoot, "ForeEnd", UnitBox(), layer), {0.0f, muzzleY - 0.012f, receiverFront + shape.barrelLength * 0.25f},
          {handgun ? 0.0f : shape.receiver.x * 0.9f, shape.receiver.y * 0.55f, shape.barrelLength * 0.45f},
          Vec4(0.08f, 0.08f, 0.08f, 1.0f));
    // Raised by half its own height of 0.016, so that its foot rests on top of the barrel.
    Place(Part(modelRoot, "FrontSight", UnitBox(), layer), {0.0f, muzzleY + shape.barrelRadius + 0.008f, muzzleZ - 0.01f},
          {0.004f, 0.016f, 0.006f}, dark);
}

std::shared_ptr<const engine::Mesh> GunModel::AttachmentMesh(WeaponAttachmentType type) {
    return type == WeaponAttachmentType::SCOPE ? UnitCylinderZ() : UnitBox();
}

engine::Material GunModel::AttachmentMaterial(WeaponAttachmentType type) {
    engine::Material material;
    material.Fogged = false;
    switch (type) {
    case WeaponAttachmentType::RED_DOT: material.Color = Vec4(0.1f, 0.1f, 0.12f, 1.0f); break;
    case WeaponAttachmentType::IRON_SIGHT: material.Color = Vec4(0.2f, 0.2f, 0.2f, 1.0f); break;
    case WeaponAttachmentType::GRIP: material.Color = Vec4(0.12f, 0.1f, 0.08f, 1.0f); break;
    case WeaponAttachmentType::SCOPE: material.Color = Vec4(0.06f, 0.07f, 0.06f, 1.0f); break;
    // Not a real attachment: the material keeps its default colour.
    case WeaponAttachmentType::COUNT: break;
    }
    return material;
}

} // namespace bulwark
