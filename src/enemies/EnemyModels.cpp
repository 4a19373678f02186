/*
 * Assembles the enemies' scene objects: pooled zombies, bosses and the figures of the map. A
 * zombie or boss first gets its root components, then the bones with their hit colliders, then its
 * script component, to which the bones and colliders are handed. Meshes are hung on the bones by
 * path, so the skeleton must stand before a look is built. Models and animator controllers are
 * read on first use, or ahead of time by Load.
 */
#include "enemies/EnemyModels.h"

#include "audio/GameSounds.h"

#include "enemies/Boss.h"
#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyModel.h"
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
#include <string>
#include <vector>

namespace bulwark {
namespace {

using engine::Material;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;
using Bones = EnemySkeleton;

// ---- shared resources ---------------------------------------------------------------------------

using Shape = EnemyModel::Shape;

// Enemies are many and seen from afar: coarse round shapes.
constexpr int ROUND_SEGMENTS = 8;

const engine::ClipLibrary& Clips() { return GameSounds::Library(); }

// The mesh is shared through ShapeMesh while colour and glow go into a material made for this
// part, so parts of equal size can differ in colour without separate geometry.
SceneObject& AddMesh(SceneObject& parent, std::string name, Shape shape, const Vec3& size, const Vec4& colour,
                     const Vec3& position, const Vec3& euler = Vec3(0.0f), const Vec3& emissive = Vec3(0.0f)) {
    SceneObject& part = parent.CreateChild(std::move(name));
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles(euler);
    Material material{.Color = colour};
    material.Emissive = emissive;
    part.AddComponent<engine::MeshRenderer>(EnemyModel::ShapeMesh(shape, size, ROUND_SEGMENTS), material);
    return part;
}

// ---- skeleton -----------------------------------------------------------------------------------

struct Skeleton {
    SceneObject* hips = nullptr;
    SceneObject* spine = nullptr;
    SceneObject* neck = nullptr;
    SceneObject* head = nullptr;
    // The pivots below the shoulders, not the posed shoulder bones: hiding one takes the forearm
    // and its meshes along, and the clips still find the shoulder.
    SceneObject* leftArm = nullptr;
    SceneObject* rightArm = nullptr;
    SceneObject* convergence = nullptr;
    SceneObject* upperBody = nullptr;
    SceneObject* aimCenter = nullptr;
    // Filled together with `parts` by HitCollider, one entry each per hit collider. Both stay
    // empty for a figure built without `hittable`.
    std::vector<engine::Collider*> hitColliders;
    std::vector<ZombiePart*> parts;
};

// The position is local to the parent, so offsets add up along the chain: at s = 1 the neck rests
// 0.08 + 0.62 = 0.70 above the hips.
SceneObject& Bone(SceneObject& parent, const char* name, const Vec3& position) {
    SceneObject& bone = parent.CreateChild(name);
    bone.GetTransform().SetLocalPosition(position);
    return bone;
}

// Makes `object` a hit zone for `part`. The ZombiePart starts with an empty owner because the
// bones are built before the Zombie or Boss component exists; the builder fills in the owner
// afterwards.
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
// Without `hittable` the bones carry no hit colliders (a figure that only walks).
Skeleton BuildSkeleton(SceneObject& root, float s, bool hittable = true) {
    // The scale `s` goes into every offset and collider size, not into the bones' transforms.
    // Whatever is hung on a bone later must therefore be scaled by its builder.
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
    // At s = 1 the factor 4 turns the strip's half width of 0.05 into 0.2, half the width of the
    // torso box below. Change the box width and this factor together, or hits on the chest will
    // count as arm hits or the reverse.
    k.upperBody->GetTransform().SetLocalScale(Vec3(4.0f * s));
    k.aimCenter = &Bone(spine, "AimCenter", {0.0f, 0.3f * s, 0.0f});

    if (hittable) {
        auto& torso = HitCollider<engine::BoxCollider>(k, spine, BodyPart::UPPER_BODY);
        // At s = 1 the box reaches from 0.10 below the spine joint to 0.62 above it, where the
        // neck starts.
        torso.SetCenter({0.0f, 0.26f * s, 0.0f});
        torso.SetSize(Vec3(0.40f, 0.72f, 0.26f) * s);
        auto& skull = HitCollider<engine::SphereCollider>(k, head, BodyPart::HEAD);
        // Centre height and radius are equal, so the sphere rests on the head pivot.
        skull.SetCenter({0.0f, 0.13f * s, 0.0f});
        skull.SetRadius(0.13f * s);
    }

    for (const bool left : {true, false}) {
        // Figures face +Z with their left side at -X, so the left limbs get the negative offset.
        const float side = left ? -1.0f : 1.0f;
        SceneObject& shoulder = Bone(spine, left ? "LeftShoulder" : "RightShoulder", {side * 0.27f * s, 0.56f * s, 0.0f});
        SceneObject& arm = Bone(shoulder, left ? "LeftArm" : "RightArm", Vec3(0.0f));
        Bone(arm, left ? "LeftForearm" : "RightForearm", {0.0f, -0.30f * s, 0.0f});
        (left ? k.leftArm : k.rightArm) = &arm;
        SceneObject& hip = Bone(hips, left ? "LeftHip" : "RightHip", {side * 0.11f * s, -0.02f * s, 0.0f});
        Bone(hip, left ? "LeftKnee" : "RightKnee", {0.0f, -0.45f * s, 0.0f});
        // The limb bones are still created for such a figure, since the clips pose them and the
        // model's parts hang on them; only the colliders are left out.
        if (!hittable) {
            continue;
        }
        // One capsule stands for the whole arm. It is centred near the elbow at -0.30 and sits on
        // the arm pivot, so it swings with the shoulder but does not follow the bend of the elbow.
        auto& armCollider = HitCollider<engine::CapsuleCollider>(k, arm, left ? BodyPart::LEFT_ARM : BodyPart::RIGHT_ARM);
        armCollider.SetCenter({0.0f, -0.28f * s, 0.0f});
        armCollider.SetRadius(0.075f * s);
        armCollider.SetHeight(0.62f * s);
        // The leg capsule sits on the posed hip itself, as legs have no pivot for hiding. Both
        // legs report the same LEG, so a hit does not tell left from right.
        auto& legCollider = HitCollider<engine::CapsuleCollider>(k, hip, BodyPart::LEG);
        legCollider.SetCenter({0.0f, -0.45f * s, 0.0f});
        legCollider.SetRadius(0.085f * s);
        legCollider.SetHeight(0.92f * s);
    }
    return k;
}

// ---- models -------------------------------------------------------------------------------------

constexpr std::string_view ZOMBIE_MODEL_FOLDER = "Models/Zombies/";
constexpr std::string_view BOSS_MODEL_FOLDER = "Models/Bosses/";

// The meshes of `model` on the skeleton below `root` (scale `s`).
std::vector<engine::Handle<SceneObject>> BuildLook(SceneObject& root, const EnemyModel& model, float s) {
    std::vector<engine::Handle<SceneObject>> parts;
    for (const EnemyModel::Part& part : model.parts) {
        // The path starts below the root, as in "Hips/Spine/Neck/Head", so `root` must be the
        // object that BuildSkeleton was given.
        SceneObject* bone = root.Find(part.bone);
        assert(bone != nullptr && "the model reader accepts only bones of the skeleton");
        // Size and position are multiplied by `s` because the bones carry no scale of their own;
        // angles need no scaling. With s = 1.5 a part 0.2 above its bone ends up 0.3 above it.
        parts.emplace_back(&AddMesh(*bone, part.name, part.shape, part.size * s, part.color, part.position * s,
                                    part.rotation, part.emissive));
    }
    return parts;
}

// The reference points at the value held by the resource cache, so nothing is copied for each
// boss.
const EnemyModel& BossModel(std::string_view templateName) {
    return engine::Resources::Load<EnemyModel>(std::string(BOSS_MODEL_FOLDER) + std::string(templateName)).Value;
}

// The zombie models in file-name order: model i is the zombie's m_AvailableZombieModels[i], the
// index the zombie records choose from.
const std::vector<std::shared_ptr<const EnemyModel>>& ZombieModels() {
    // Runs once, on the first call. If it throws, the static stays uninitialised and the next call
    // tries again.
    static const std::vector<std::shared_ptr<const EnemyModel>> models = [] {
        const auto& assets = engine::Resources::LoadAll<EnemyModel>(ZOMBIE_MODEL_FOLDER);
        const auto folder = engine::Resources::Root() / ZOMBIE_MODEL_FOLDER;
        // The records pick a model by index, so the number of files must match exactly: with 11
        // files, index 11 would have no model.
        if (assets.size() != static_cast<std::size_t>(EnemyModels::ZOMBIE_MODEL_COUNT)) {
            throw engine::ResourceError(fmt::format("resource folder '{}' holds {} zombie models; the zombie records "
                                                    "choose from {}",
                                                    folder.string(), assets.size(), EnemyModels::ZOMBIE_MODEL_COUNT));
        }
        std::vector<std::shared_ptr<const EnemyModel>> loaded;
        for (const auto& asset : assets) {
            // BuildZombie lays out a single skeleton at scale 1 and every look is hung on it, so a
            // model made for another size would not fit its bones.
            if (asset.Value.scale != 1.0f) {
                throw engine::ResourceError((folder / (asset.Name + ".json")).string() +
                                            ": scale: zombies share one skeleton of scale 1");
            }
            // Held by shared pointer so that the builder function stored on each zombie can keep
            // its model alive without copying the part list.
            loaded.push_back(std::make_shared<const EnemyModel>(asset.Value));
        }
        return loaded;
    }();
    return models;
}

// Hands the finished bones and hit colliders to the mob. The owners of the ZombieParts are left to
// the caller, because a zombie and a boss are stored in different fields.
void FinishMob(Mob& mob, const Skeleton& skeleton) {
    mob.m_ZombieAimCenter = skeleton.aimCenter;
    mob.m_ZombieLegChestConvergencePoint = skeleton.convergence;
    mob.m_ZombieUpperBody = skeleton.upperBody;
    for (engine::Collider* collider : skeleton.hitColliders) {
        mob.m_HitColliders.emplace_back(collider);
    }
}

} // namespace

// The results are dropped on purpose: the calls only fill the caches. A ResourceError passes
// through to the caller. Boss controllers are requested per model scale, so each template's scale
// is prepared here.
void EnemyModels::Load() {
    static_cast<void>(ZombieModels());
    static_cast<void>(ZombieAnimatorController());
    for (const std::string_view templateName : {BRUTE, BUTCHER}) {
        static_cast<void>(BossAnimatorController(BossModel(templateName).scale));
    }
}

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

    // Must come before FinishMob, which copies the bone pointers, and before the owner loop, which
    // needs the parts collected here.
    Skeleton skeleton = BuildSkeleton(root, 1.0f);
    Zombie& zombie = root.AddComponent<Zombie>();
    FinishMob(zombie, skeleton);
    // Closes the gap left by HitCollider: only now is there a Zombie for the parts to point to.
    for (ZombiePart* part : skeleton.parts) {
        part->m_Owner = engine::Handle<Zombie>(&zombie);
    }
    zombie.m_HeadTransform = skeleton.head;
    zombie.m_LeftArmTransform = skeleton.leftArm;
    zombie.m_RightArmTransform = skeleton.rightArm;
    zombie.m_GeneralZombieSounds = Clips().Group("zombie_groan_");
    zombie.m_ZombieAttackSounds = Clips().Group("zombie_attack_");

    const auto& models = ZombieModels();
    // Each look gets an inactive child object that stores a function to build its meshes; the
    // meshes themselves are not made here. The lambda holds its own shared pointer to the model,
    // and the order of the children matches the indices used by the records.
    for (std::size_t i = 0; i < models.size(); ++i) {
        SceneObject& model = root.CreateChild("Model" + std::to_string(i));
        model.SetActive(false);
        model.AddComponent<ZombieModel>(engine::Handle<SceneObject>(&root),
                                        [look = models[i]](SceneObject& skeletonRoot) {
                                            return BuildLook(skeletonRoot, *look, 1.0f);
                                        });
        zombie.m_AvailableZombieModels.emplace_back(&model);
    }
    // The list cannot be empty here, since ZombieModels throws unless it finds ZOMBIE_MODEL_COUNT
    // files. The first look is the default until another is chosen.
    zombie.m_CurrentZombieModel = zombie.m_AvailableZombieModels.front();
    if (SceneObject* first = zombie.m_CurrentZombieModel.Get()) {
        first->SetActive(true);
    }
    return zombie;
}

Boss& EnemyModels::BuildBoss(std::string_view templateName, SceneObject* parent) {
    // Any name other than BUTCHER leads to the brute, so a wrong name costs a warning and not the
    // boss.
    const bool butcher = templateName == BUTCHER;
    if (!butcher && templateName != BRUTE) {
        engine::Log::Warning("Boss template '{}' is unknown; the brute is used", templateName);
    }
    const EnemyModel& model = BossModel(butcher ? BUTCHER : BRUTE);
    const float s = model.scale;
    SceneObject& root = parent != nullptr ? parent->CreateChild("Boss") : engine::Engine::Get().CreateObject("Boss");
    // Stays inactive while it is put together; the activation at the end brings in the boss with
    // its bones, owners and meshes complete.
    root.SetActive(false);
    root.SetTag(std::string(ObjectTags::ZOMBIE_TAG));
    // Turrets look for "ZombieCharacter": the boss's body is on a layer of its own so they never target it.
    root.SetLayer(LayerIDs::BOSS_LAYER);
    root.AddComponent<engine::Animator>(BossAnimatorController(s));
    auto& agent = root.AddComponent<engine::NavAgent>();
    // Agent and body sizes follow the model: a scale of 1.5 gives an agent radius of 0.9 and a
    // height of 2.85. Acceleration and turning speed do not depend on the scale.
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
        // A boss's parts are linked through m_OwnerBoss, and their zombie owner stays empty, so
        // code that handles a hit has to look at both.
        part->m_OwnerBoss = engine::Handle<Boss>(&boss);
    }
    boss.footstepSounds = Clips().Group("footstep_");

    // A boss wears one look for good, so its meshes go straight onto the bones and the returned
    // handles are not kept.
    BuildLook(root, model, s);
    root.SetActive(true);
    return boss;
}

// The figure has no Zombie or Boss component and no agent, so nothing here moves it across the
// map. It uses the boss controller even for a zombie model, built for that model's scale.
SceneObject& EnemyModels::BuildMapFigure(SceneObject& parent, std::string name, std::string_view modelPath) {
    const EnemyModel& model = engine::Resources::Load<EnemyModel>("Models/" + std::string(modelPath)).Value;
    const float s = model.scale;
    SceneObject& root = parent.CreateChild(std::move(name));
    root.AddComponent<engine::Animator>(BossAnimatorController(s));
    static_cast<void>(BuildSkeleton(root, s, false));
    BuildLook(root, model, s);
    return root;
}

// Reads the record before creating anything, so a record that cannot be read leaves no half-built
// boss in the scene: the error is logged and the handle returned is empty.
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
    // The boss is placed at the start before Initialize runs, so its behaviour begins from there
    // and not from where it was built.
    boss.GetTransform().SetPosition(start.Position());
    boss.GetTransform().SetRotation(start.Rotation());
    boss.Initialize(BossData(*info), target, AgentType::DEFAULT);
    return engine::Handle<SceneObject>(&boss.GetSceneObject());
}

} // namespace bulwark
