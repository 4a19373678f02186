#include "enemies/EnemyModels.h"

#include "enemies/Boss.h"
#include "enemies/EnemyAnimations.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombiePart.h"

#include "core/LayerIDs.h"
#include "core/ObjectTags.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

#include <cassert>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace bulwark {
namespace {

using engine::Material;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;
using Bones = EnemySkeleton;

// ---- shared resources ---------------------------------------------------------------------------

enum class Shape { Box, Sphere, Capsule, Cylinder };

// Every enemy shares its meshes: one per shape and size.
std::shared_ptr<const Mesh> SharedMesh(Shape shape, const Vec3& size) {
    static std::map<std::tuple<int, float, float, float>, std::shared_ptr<const Mesh>> meshes;
    const auto key = std::make_tuple(static_cast<int>(shape), size.x, size.y, size.z);
    if (const auto found = meshes.find(key); found != meshes.end()) {
        return found->second;
    }
    std::shared_ptr<const Mesh> mesh;
    switch (shape) {
    case Shape::Box:
        mesh = Mesh::Box(size);
        break;
    case Shape::Sphere:
        mesh = Mesh::Sphere(size.x, 10, 6);
        break;
    case Shape::Capsule:
        mesh = Mesh::Capsule(size.x, std::max(size.y, 2.0f * size.x), 8, 2);
        break;
    case Shape::Cylinder:
        mesh = Mesh::Cylinder(size.x, size.y, 8);
        break;
    }
    meshes.emplace(key, mesh);
    return mesh;
}

// The zombie and boss sounds come from the synthesised clip library, made once for all enemies.
const engine::ClipLibrary& Clips() {
    static const engine::ClipLibrary library = engine::ClipLibrary::Synthesize();
    return library;
}

[[nodiscard]] Material Paint(const Vec4& colour) { return Material{.Color = colour}; }

SceneObject& AddMesh(SceneObject& parent, std::string name, Shape shape, const Vec3& size, const Vec4& colour,
                     const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& emissive = Vec3(0.0f)) {
    SceneObject& part = parent.CreateChild(std::move(name));
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles(euler);
    Material material = Paint(colour);
    material.Emissive = emissive;
    part.AddComponent<engine::MeshRenderer>(SharedMesh(shape, size), material);
    return part;
}

// ---- skeleton -----------------------------------------------------------------------------------

struct Skeleton {
    SceneObject* hips = nullptr;
    SceneObject* spine = nullptr;
    SceneObject* neck = nullptr;
    SceneObject* head = nullptr;
    SceneObject* leftArm = nullptr;
    SceneObject* rightArm = nullptr;
    SceneObject* convergence = nullptr;
    SceneObject* upperBody = nullptr;
    SceneObject* aimCenter = nullptr;
    std::vector<engine::Collider*> hitColliders;
    std::vector<ZombiePart*> parts;
};

SceneObject& Bone(SceneObject& parent, const char* name, const Vec3& position) {
    SceneObject& bone = parent.CreateChild(name);
    bone.GetTransform().SetLocalPosition(position);
    return bone;
}

template <typename C>
C& HitCollider(Skeleton& skeleton, SceneObject& object, BodyPart part) {
    object.SetLayer(LayerIDs::ZOMBIE_LAYER);
    C& collider = object.AddComponent<C>();
    skeleton.hitColliders.push_back(&collider);
    skeleton.parts.push_back(&object.AddComponent<ZombiePart>(engine::Handle<Zombie>(), part));
    return collider;
}

// Bones of a figure of height about 1.9 × `s`, facing +Z. Posed bones carry the names the clips use;
// the limb pivots ("Head", "LeftArm", "RightArm") sit below them, unposed, so they can be hidden.
Skeleton BuildSkeleton(SceneObject& root, float s) {
    Skeleton k;
    SceneObject& hips = Bone(root, "Hips", {0.0f, Bones::HIPS_HEIGHT * s, 0.0f});
    SceneObject& spine = Bone(hips, "Spine", {0.0f, 0.08f * s, 0.0f});
    SceneObject& neck = Bone(spine, "Neck", {0.0f, 0.62f * s, 0.0f});
    SceneObject& head = Bone(neck, "Head", {0.0f, 0.02f * s, 0.0f});
    k.hips = &hips;
    k.spine = &spine;
    k.neck = &neck;
    k.head = &head;

    // Hits at or below the hip joint are leg hits.
    k.convergence = &Bone(hips, "LegChestConvergencePoint", {0.0f, -0.03f * s, 0.0f});
    // The upper-body frame is scaled so that its arm strip (|x| < 0.05) spans the torso's width and its
    // origin sits at the waist: below it the torso counts as lower body.
    k.upperBody = &Bone(spine, "UpperBodyFrame", {0.0f, 0.02f * s, 0.0f});
    k.upperBody->GetTransform().SetLocalScale(Vec3(4.0f * s));
    k.aimCenter = &Bone(spine, "AimCenter", {0.0f, 0.3f * s, 0.0f});

    auto& torso = HitCollider<engine::BoxCollider>(k, spine, BodyPart::UPPER_BODY);
    torso.SetCenter({0.0f, 0.26f * s, 0.0f});
    torso.SetSize(Vec3(0.40f, 0.72f, 0.26f) * s);
    auto& skull = HitCollider<engine::SphereCollider>(k, head, BodyPart::HEAD);
    skull.SetCenter({0.0f, 0.13f * s, 0.0f});
    skull.SetRadius(0.13f * s);

    for (const bool left : {true, false}) {
        const float side = left ? -1.0f : 1.0f;
        SceneObject& shoulder = Bone(spine, left ? "LeftShoulder" : "RightShoulder", {side * 0.27f * s, 0.56f * s, 0.0f});
        SceneObject& arm = Bone(shoulder, left ? "LeftArm" : "RightArm", Vec3(0.0f));
        Bone(arm, left ? "LeftForearm" : "RightForearm", {0.0f, -0.30f * s, 0.0f});
        auto& armCollider = HitCollider<engine::CapsuleCollider>(k, arm, left ? BodyPart::LEFT_ARM : BodyPart::RIGHT_ARM);
        armCollider.SetCenter({0.0f, -0.28f * s, 0.0f});
        armCollider.SetRadius(0.075f * s);
        armCollider.SetHeight(0.62f * s);
        (left ? k.leftArm : k.rightArm) = &arm;

        SceneObject& hip = Bone(hips, left ? "LeftHip" : "RightHip", {side * 0.11f * s, -0.02f * s, 0.0f});
        Bone(hip, left ? "LeftKnee" : "RightKnee", {0.0f, -0.45f * s, 0.0f});
        auto& legCollider = HitCollider<engine::CapsuleCollider>(k, hip, BodyPart::LEG);
        legCollider.SetCenter({0.0f, -0.45f * s, 0.0f});
        legCollider.SetRadius(0.085f * s);
        legCollider.SetHeight(0.92f * s);
    }
    return k;
}

// ---- looks --------------------------------------------------------------------------------------

enum class Headwear { None, Hair, Cap, ArmyHelmet, HardHat, RiotHelmet, Hood, Horns };
enum class Clothing { Shirt, TankTop, Jacket, Overalls, HiVis, Armour, Tracksuit, Coat, Backpack, Apron, Bare };

struct ZombieLook {
    Vec4 skin{0.55f, 0.65f, 0.45f, 1.0f};
    Vec4 shirt{0.25f, 0.35f, 0.6f, 1.0f};
    Vec4 pants{0.2f, 0.25f, 0.4f, 1.0f};
    Vec4 extra{0.15f, 0.15f, 0.15f, 1.0f}; // hair, hat, plates
    float width = 1.0f;                     // torso width factor
    float belly = 0.0f;                     // extra torso depth
    float limbs = 1.0f;                     // thickness of arms and legs
    float head = 1.0f;                      // head size
    Headwear headwear = Headwear::Hair;
    Clothing clothing = Clothing::Shirt;
};

constexpr Vec4 WOUND{0.45f, 0.05f, 0.04f, 1.0f};
constexpr Vec4 DARK_WOUND{0.25f, 0.02f, 0.02f, 1.0f};
constexpr Vec4 SHOE{0.12f, 0.1f, 0.08f, 1.0f};
constexpr Vec3 EYE_GLOW{0.9f, 0.85f, 0.3f};

const std::vector<ZombieLook>& ZombieLooks() {
    static const std::vector<ZombieLook> looks{
        // Civilians.
        {.skin = {0.55f, 0.65f, 0.45f, 1}, .shirt = {0.25f, 0.35f, 0.62f, 1}, .pants = {0.2f, 0.25f, 0.42f, 1},
         .extra = {0.12f, 0.1f, 0.08f, 1}},
        {.skin = {0.5f, 0.55f, 0.6f, 1}, .shirt = {0.62f, 0.15f, 0.12f, 1}, .pants = {0.35f, 0.25f, 0.15f, 1},
         .width = 1.1f, .belly = 0.08f, .headwear = Headwear::None},
        {.skin = {0.7f, 0.68f, 0.45f, 1}, .shirt = {0.85f, 0.85f, 0.8f, 1}, .pants = {0.4f, 0.4f, 0.42f, 1},
         .extra = {0.4f, 0.25f, 0.12f, 1}, .width = 0.92f, .limbs = 0.9f, .clothing = Clothing::TankTop},
        {.skin = {0.72f, 0.7f, 0.62f, 1}, .shirt = {0.2f, 0.4f, 0.22f, 1}, .pants = {0.1f, 0.1f, 0.12f, 1},
         .extra = {0.6f, 0.55f, 0.3f, 1}, .clothing = Clothing::Jacket},
        // A worker in overalls.
        {.skin = {0.45f, 0.55f, 0.4f, 1}, .shirt = {0.5f, 0.5f, 0.5f, 1}, .pants = {0.85f, 0.42f, 0.1f, 1},
         .extra = {0.2f, 0.3f, 0.6f, 1}, .width = 1.05f, .headwear = Headwear::Cap, .clothing = Clothing::Overalls},
        // Helmets: a soldier, a builder.
        {.skin = {0.42f, 0.5f, 0.38f, 1}, .shirt = {0.33f, 0.38f, 0.22f, 1}, .pants = {0.3f, 0.34f, 0.2f, 1},
         .extra = {0.22f, 0.28f, 0.16f, 1}, .headwear = Headwear::ArmyHelmet},
        {.skin = {0.6f, 0.62f, 0.5f, 1}, .shirt = {0.45f, 0.45f, 0.48f, 1}, .pants = {0.25f, 0.25f, 0.3f, 1},
         .extra = {0.95f, 0.8f, 0.1f, 1}, .width = 1.08f, .belly = 0.05f, .headwear = Headwear::HardHat,
         .clothing = Clothing::HiVis},
        // Armour: a guard in plates, riot gear.
        {.skin = {0.5f, 0.58f, 0.5f, 1}, .shirt = {0.15f, 0.2f, 0.35f, 1}, .pants = {0.12f, 0.15f, 0.25f, 1},
         .extra = {0.3f, 0.32f, 0.34f, 1}, .width = 1.12f, .limbs = 1.1f, .headwear = Headwear::None,
         .clothing = Clothing::Armour},
        {.skin = {0.45f, 0.5f, 0.45f, 1}, .shirt = {0.08f, 0.08f, 0.1f, 1}, .pants = {0.1f, 0.1f, 0.12f, 1},
         .extra = {0.2f, 0.22f, 0.24f, 1}, .width = 1.15f, .limbs = 1.12f, .headwear = Headwear::RiotHelmet,
         .clothing = Clothing::Armour},
        // A thin runner in a track suit.
        {.skin = {0.62f, 0.66f, 0.52f, 1}, .shirt = {0.7f, 0.12f, 0.15f, 1}, .pants = {0.7f, 0.12f, 0.15f, 1},
         .extra = {0.9f, 0.9f, 0.9f, 1}, .width = 0.85f, .limbs = 0.85f, .head = 0.95f,
         .headwear = Headwear::None, .clothing = Clothing::Tracksuit},
        // A hooded wanderer in a long coat.
        {.skin = {0.4f, 0.45f, 0.38f, 1}, .shirt = {0.35f, 0.25f, 0.15f, 1}, .pants = {0.2f, 0.18f, 0.15f, 1},
         .extra = {0.25f, 0.2f, 0.14f, 1}, .headwear = Headwear::Hood, .clothing = Clothing::Coat},
        // A scavenger with a pack.
        {.skin = {0.55f, 0.5f, 0.5f, 1}, .shirt = {0.4f, 0.2f, 0.45f, 1}, .pants = {0.3f, 0.32f, 0.25f, 1},
         .extra = {0.35f, 0.3f, 0.2f, 1}, .width = 0.98f, .headwear = Headwear::Cap, .clothing = Clothing::Backpack},
    };
    return looks;
}

// The meshes of one look on the skeleton below `root` (scale `s`).
std::vector<engine::Handle<SceneObject>> BuildLook(SceneObject& root, const ZombieLook& look, float s) {
    std::vector<engine::Handle<SceneObject>> parts;
    const auto add = [&](SceneObject& part) { parts.emplace_back(&part); };
    const auto bone = [&](std::string_view path) -> SceneObject& {
        SceneObject* found = root.Find(path);
        assert(found != nullptr && "the skeleton has every bone a look dresses");
        return *found;
    };
    SceneObject& hips = bone("Hips");
    SceneObject& spine = bone("Hips/Spine");
    SceneObject& neck = bone("Hips/Spine/Neck");
    SceneObject& head = bone("Hips/Spine/Neck/Head");
    const bool bareArms = look.clothing == Clothing::TankTop || look.clothing == Clothing::Bare;
    const float w = look.width;
    const float depth = 0.22f + look.belly;

    // Body.
    add(AddMesh(hips, "Pelvis", Shape::Box, Vec3(0.36f * w, 0.2f, 0.22f) * s, look.pants, Vec3(0.0f, 0.01f, 0.0f) * s));
    add(AddMesh(spine, "Torso", Shape::Box, Vec3(0.38f * w, 0.6f, depth) * s, look.shirt,
                Vec3(0.0f, 0.32f, look.belly * 0.3f) * s));
    add(AddMesh(spine, "Wound", Shape::Box, Vec3(0.12f, 0.16f, 0.02f) * s, WOUND,
                Vec3(0.08f * w, 0.28f, depth * 0.5f + 0.005f) * s, Vec3(0.0f, 0.0f, 20.0f)));
    switch (look.clothing) {
    case Clothing::Jacket:
        for (const float side : {-1.0f, 1.0f}) {
            add(AddMesh(spine, "JacketPanel", Shape::Box, Vec3(0.14f * w, 0.66f, 0.05f) * s, look.shirt * 0.8f,
                        Vec3(side * 0.13f * w, 0.28f, depth * 0.5f + 0.02f) * s, Vec3(0.0f, side * -12.0f, 0.0f)));
        }
        add(AddMesh(spine, "Collar", Shape::Box, Vec3(0.42f * w, 0.06f, depth + 0.04f) * s, look.shirt * 0.8f,
                    Vec3(0.0f, 0.6f, 0.0f) * s));
        break;
    case Clothing::Overalls:
        add(AddMesh(spine, "Bib", Shape::Box, Vec3(0.26f * w, 0.3f, 0.03f) * s, look.pants,
                    Vec3(0.0f, 0.2f, depth * 0.5f + 0.01f) * s));
        for (const float side : {-1.0f, 1.0f}) {
            add(AddMesh(spine, "Strap", Shape::Box, Vec3(0.05f, 0.3f, 0.03f) * s, look.pants,
                        Vec3(side * 0.1f * w, 0.46f, depth * 0.5f + 0.01f) * s));
        }
        break;
    case Clothing::HiVis:
        add(AddMesh(spine, "Vest", Shape::Box, Vec3(0.4f * w, 0.42f, depth + 0.03f) * s, look.extra,
                    Vec3(0.0f, 0.38f, 0.0f) * s, Vec3(0.0f), Vec3(0.15f, 0.12f, 0.0f)));
        break;
    case Clothing::Armour:
        add(AddMesh(spine, "ChestPlate", Shape::Box, Vec3(0.42f * w, 0.36f, depth + 0.06f) * s, look.extra,
                    Vec3(0.0f, 0.4f, 0.0f) * s));
        for (const float side : {-1.0f, 1.0f}) {
            add(AddMesh(bone(side < 0.0f ? "Hips/Spine/LeftShoulder" : "Hips/Spine/RightShoulder"), "ShoulderPad",
                        Shape::Sphere, Vec3(0.09f * look.limbs) * s, look.extra, Vec3(0.0f, 0.01f, 0.0f) * s));
        }
        break;
    case Clothing::Tracksuit:
        for (const float side : {-1.0f, 1.0f}) {
            add(AddMesh(spine, "Stripe", Shape::Box, Vec3(0.03f, 0.6f, depth + 0.01f) * s, look.extra,
                        Vec3(side * 0.17f * w, 0.32f, 0.0f) * s));
        }
        break;
    case Clothing::Coat:
        add(AddMesh(spine, "Coat", Shape::Box, Vec3(0.44f * w, 0.95f, depth + 0.05f) * s, look.shirt,
                    Vec3(0.0f, 0.14f, -0.01f) * s));
        break;
    case Clothing::Backpack:
        add(AddMesh(spine, "Pack", Shape::Box, Vec3(0.3f, 0.36f, 0.16f) * s, look.extra,
                    Vec3(0.0f, 0.36f, -(depth * 0.5f + 0.08f)) * s));
        break;
    case Clothing::Apron:
        add(AddMesh(spine, "Apron", Shape::Box, Vec3(0.4f * w, 0.9f, 0.03f) * s, look.extra,
                    Vec3(0.0f, 0.1f, depth * 0.5f + 0.02f) * s));
        add(AddMesh(spine, "ApronStain", Shape::Box, Vec3(0.2f, 0.25f, 0.01f) * s, DARK_WOUND,
                    Vec3(-0.05f, 0.15f, depth * 0.5f + 0.04f) * s));
        break;
    case Clothing::Shirt:
    case Clothing::TankTop:
    case Clothing::Bare:
        break;
    }

    // Neck and head; the stump shows when the head is gone.
    add(AddMesh(neck, "NeckFlesh", Shape::Cylinder, Vec3(0.055f, 0.1f, 0.0f) * s, look.skin, Vec3(0.0f, 0.0f, 0.0f) * s));
    add(AddMesh(neck, "NeckStump", Shape::Cylinder, Vec3(0.05f, 0.02f, 0.0f) * s, WOUND, Vec3(0.0f, 0.05f, 0.0f) * s));
    const float r = 0.12f * look.head;
    add(AddMesh(head, "Skull", Shape::Sphere, Vec3(r) * s, look.skin, Vec3(0.0f, 0.13f, 0.0f) * s));
    add(AddMesh(head, "Jaw", Shape::Box, Vec3(0.12f, 0.05f, 0.06f) * s, DARK_WOUND, Vec3(0.0f, 0.06f, r * 0.8f) * s,
                Vec3(10.0f, 0.0f, 0.0f)));
    for (const float side : {-1.0f, 1.0f}) {
        add(AddMesh(head, "Eye", Shape::Sphere, Vec3(0.02f) * s, {0.9f, 0.9f, 0.6f, 1.0f},
                    Vec3(side * 0.045f, 0.15f, r * 0.88f) * s, Vec3(0.0f), EYE_GLOW));
    }
    switch (look.headwear) {
    case Headwear::Hair:
        add(AddMesh(head, "Hair", Shape::Box, Vec3(0.23f, 0.07f, 0.24f) * look.head * s, look.extra,
                    Vec3(0.0f, 0.23f, -0.01f) * s, Vec3(-8.0f, 0.0f, 6.0f)));
        break;
    case Headwear::Cap:
        add(AddMesh(head, "Cap", Shape::Cylinder, Vec3(0.125f, 0.07f, 0.0f) * look.head * s, look.extra,
                    Vec3(0.0f, 0.22f, 0.0f) * s));
        add(AddMesh(head, "Peak", Shape::Box, Vec3(0.16f, 0.02f, 0.1f) * s, look.extra, Vec3(0.0f, 0.19f, 0.14f) * s));
        break;
    case Headwear::ArmyHelmet:
        add(AddMesh(head, "Helmet", Shape::Sphere, Vec3(r * 1.15f) * s, look.extra, Vec3(0.0f, 0.18f, -0.01f) * s));
        break;
    case Headwear::HardHat:
        add(AddMesh(head, "HardHat", Shape::Cylinder, Vec3(r * 1.05f, 0.09f, 0.0f) * s, look.extra,
                    Vec3(0.0f, 0.23f, 0.0f) * s));
        add(AddMesh(head, "Brim", Shape::Cylinder, Vec3(r * 1.35f, 0.015f, 0.0f) * s, look.extra,
                    Vec3(0.0f, 0.19f, 0.01f) * s));
        break;
    case Headwear::RiotHelmet:
        add(AddMesh(head, "RiotHelmet", Shape::Sphere, Vec3(r * 1.2f) * s, look.extra, Vec3(0.0f, 0.16f, -0.01f) * s));
        add(AddMesh(head, "Visor", Shape::Box, Vec3(0.22f, 0.09f, 0.03f) * s, {0.3f, 0.4f, 0.45f, 0.7f},
                    Vec3(0.0f, 0.15f, r * 1.1f) * s));
        break;
    case Headwear::Hood:
        add(AddMesh(head, "Hood", Shape::Sphere, Vec3(r * 1.25f) * s, look.extra, Vec3(0.0f, 0.15f, -0.04f) * s));
        break;
    case Headwear::Horns:
        for (const float side : {-1.0f, 1.0f}) {
            add(AddMesh(head, "Horn", Shape::Capsule, Vec3(0.03f, 0.16f, 0.0f) * s, look.extra,
                        Vec3(side * 0.1f, 0.24f, 0.02f) * s, Vec3(0.0f, 0.0f, side * -35.0f)));
        }
        break;
    case Headwear::None:
        break;
    }

    // Arms: a stump at the shoulder shows when the arm is gone.
    const float limb = look.limbs;
    for (const bool left : {true, false}) {
        const std::string side = left ? "Left" : "Right";
        SceneObject& shoulder = bone("Hips/Spine/" + side + "Shoulder");
        SceneObject& arm = bone("Hips/Spine/" + side + "Shoulder/" + side + "Arm");
        SceneObject& forearm = bone("Hips/Spine/" + side + "Shoulder/" + side + "Arm/" + side + "Forearm");
        add(AddMesh(shoulder, "ShoulderStump", Shape::Sphere, Vec3(0.05f * limb) * s, WOUND, Vec3(0.0f)));
        add(AddMesh(arm, "UpperArm", Shape::Capsule, Vec3(0.06f * limb, 0.34f, 0.0f) * s, bareArms ? look.skin : look.shirt,
                    Vec3(0.0f, -0.15f, 0.0f) * s));
        add(AddMesh(forearm, "Forearm", Shape::Capsule, Vec3(0.05f * limb, 0.3f, 0.0f) * s, look.skin,
                    Vec3(0.0f, -0.14f, 0.0f) * s));
        add(AddMesh(forearm, "Hand", Shape::Sphere, Vec3(0.055f * limb) * s, look.skin, Vec3(0.0f, -0.31f, 0.01f) * s));

        SceneObject& hip = bone("Hips/" + side + "Hip");
        SceneObject& knee = bone("Hips/" + side + "Hip/" + side + "Knee");
        const Vec4 legColour = look.clothing == Clothing::Coat ? look.pants : look.pants;
        add(AddMesh(hip, "Thigh", Shape::Capsule, Vec3(0.075f * limb, 0.48f, 0.0f) * s, legColour,
                    Vec3(0.0f, -0.22f, 0.0f) * s));
        add(AddMesh(knee, "Shin", Shape::Capsule, Vec3(0.062f * limb, 0.46f, 0.0f) * s,
                    left && look.clothing == Clothing::Shirt ? look.skin * 0.9f : legColour, Vec3(0.0f, -0.22f, 0.0f) * s));
        add(AddMesh(knee, "Shoe", Shape::Box, Vec3(0.11f, 0.07f, 0.24f) * limb * s, SHOE, Vec3(0.0f, -0.46f, 0.05f) * s));
    }
    return parts;
}

void FinishMob(Mob& mob, const Skeleton& skeleton) {
    mob.m_ZombieAimCenter = skeleton.aimCenter;
    mob.m_ZombieLegChestConvergencePoint = skeleton.convergence;
    mob.m_ZombieUpperBody = skeleton.upperBody;
    for (engine::Collider* collider : skeleton.hitColliders) {
        mob.m_HitColliders.emplace_back(collider);
    }
}

} // namespace

Zombie& EnemyModels::BuildZombie(SceneObject* container) {
    SceneObject& root = container != nullptr ? container->CreateChild("Zombie")
                                             : engine::Engine::Get().CreateObject("Zombie");
    // Built inactive: nothing joins physics, navigation or animation until the zombie is spawned.
    root.SetActive(false);
    root.SetTag(std::string(ObjectTags::ZOMBIE_TAG));
    root.SetLayer(LayerIDs::ZOMBIE_CHARACTER_LAYER);

    root.AddComponent<engine::Animator>(ZombieAnimatorController());
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetRadius(0.35f);
    agent.SetHeight(1.8f);
    agent.SetAcceleration(12.0f);
    agent.SetAngularSpeed(240.0f);
    // Crowds of zombies: the cheapest avoidance keeps 200 agents in budget and still parts the crowd.
    agent.SetAvoidanceQuality(1);
    root.AddComponent<engine::AudioSource>().SetVolume(0.6f);
    auto& body = root.AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.3f);
    body.SetHeight(1.8f);
    body.SetCenter({0.0f, 0.9f, 0.0f});

    Skeleton skeleton = BuildSkeleton(root, 1.0f);
    Zombie& zombie = root.AddComponent<Zombie>();
    FinishMob(zombie, skeleton);
    for (ZombiePart* part : skeleton.parts) {
        part->m_Owner = engine::Handle<Zombie>(&zombie);
    }
    zombie.m_HeadTransform = skeleton.head;
    zombie.m_LeftArmTransform = skeleton.leftArm;
    zombie.m_RightArmTransform = skeleton.rightArm;
    zombie.m_GeneralZombieSounds = Clips().Group("zombie_groan_");
    zombie.m_ZombieAttackSounds = Clips().Group("zombie_attack_");

    const auto& looks = ZombieLooks();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SceneObject& model = root.CreateChild("Model" + std::to_string(i));
        model.SetActive(false);
        const ZombieLook look = looks[i];
        model.AddComponent<ZombieModel>(engine::Handle<SceneObject>(&root),
                                        [look](SceneObject& skeletonRoot) { return BuildLook(skeletonRoot, look, 1.0f); });
        zombie.m_AvailableZombieModels.emplace_back(&model);
    }
    zombie.m_CurrentZombieModel = zombie.m_AvailableZombieModels.front();
    if (SceneObject* first = zombie.m_CurrentZombieModel.Get()) {
        first->SetActive(true);
    }
    return zombie;
}

Boss& EnemyModels::BuildBoss(std::string_view templateName, SceneObject* parent) {
    const bool butcher = templateName == BUTCHER;
    if (!butcher && templateName != BRUTE) {
        engine::Log::Warning("Boss template '{}' is unknown; the brute is used", templateName);
    }
    const float s = butcher ? 1.55f : 1.75f;
    SceneObject& root = parent != nullptr ? parent->CreateChild("Boss") : engine::Engine::Get().CreateObject("Boss");
    root.SetActive(false);
    root.SetTag(std::string(ObjectTags::ZOMBIE_TAG));
    // Turrets look for "ZombieCharacter": the boss's body is on a layer of its own so they never target it.
    root.SetLayer(LayerIDs::BOSS_LAYER);
    root.AddComponent<engine::Animator>(BossAnimatorController(s));
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.SetRadius(0.6f * s);
    agent.SetHeight(1.9f * s);
    agent.SetAcceleration(6.0f);
    agent.SetAngularSpeed(120.0f);
    agent.SetEnabled(false);
    root.AddComponent<engine::AudioSource>();
    auto& body = root.AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.45f * s);
    body.SetHeight(1.9f * s);
    body.SetCenter({0.0f, 0.95f * s, 0.0f});

    Skeleton skeleton = BuildSkeleton(root, s);
    Boss& boss = root.AddComponent<Boss>();
    FinishMob(boss, skeleton);
    for (ZombiePart* part : skeleton.parts) {
        part->m_OwnerBoss = engine::Handle<Boss>(&boss);
    }
    boss.footstepSounds = Clips().Group("footstep_");

    const ZombieLook look =
        butcher ? ZombieLook{.skin = {0.62f, 0.5f, 0.45f, 1}, .shirt = {0.55f, 0.5f, 0.45f, 1},
                             .pants = {0.2f, 0.2f, 0.22f, 1}, .extra = {0.8f, 0.78f, 0.72f, 1}, .width = 1.25f,
                             .belly = 0.14f, .limbs = 1.3f, .head = 0.9f, .headwear = Headwear::None,
                             .clothing = Clothing::Apron}
                : ZombieLook{.skin = {0.38f, 0.48f, 0.33f, 1}, .shirt = {0.3f, 0.1f, 0.08f, 1},
                             .pants = {0.18f, 0.16f, 0.14f, 1}, .extra = {0.85f, 0.8f, 0.7f, 1}, .width = 1.35f,
                             .belly = 0.06f, .limbs = 1.45f, .head = 0.85f, .headwear = Headwear::Horns,
                             .clothing = Clothing::TankTop};
    for (const auto& part : BuildLook(root, look, s)) {
        (void)part;
    }
    root.SetActive(true);
    return boss;
}

engine::Handle<SceneObject> Boss::Create(std::string_view templateName, std::string_view infoName,
                                         engine::Transform& start, engine::Transform& target) {
    const BossInfo* info = nullptr;
    try {
        // Either a record name ("Brute") or its resource path ("Bosses/Brute").
        const std::string path =
            infoName.starts_with("Bosses/") ? std::string(infoName) : "Bosses/" + std::string(infoName);
        info = &engine::Resources::Load<BossInfo>(path).Value;
    } catch (const engine::ResourceError& error) {
        engine::Log::Error("Boss record '{}' cannot be read: {}", infoName, error.what());
        return {};
    }
    Boss& boss = EnemyModels::BuildBoss(templateName, nullptr);
    boss.GetTransform().SetPosition(start.Position());
    boss.GetTransform().SetRotation(start.Rotation());
    boss.Initialize(BossData(*info), target, AgentType::DEFAULT);
    return engine::Handle<SceneObject>(&boss.GetSceneObject());
}

} // namespace bulwark
