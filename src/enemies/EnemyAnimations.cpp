#include "enemies/EnemyAnimations.h"

#include "enemies/ZombieEnums.h"

#include "core/AnimationCount.h"
#include "core/AnimationParameters.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Math.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::KeyInterpolation;
using engine::Vec2;
using engine::Vec3;
using Params = AnimationParameters;
using Bones = EnemySkeleton;

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
// Hips height of a body lying on the ground.
constexpr float LYING_HEIGHT = 0.18f;

// Angles in degrees about the bone's own axes: +X pitches a bone that points up forward (a leg or an
// arm hanging down swings back), +Z rolls it to the left (-X), +Y turns it to the left.
struct Pose {
    Vec3 hips{0.0f, Bones::HIPS_HEIGHT, 0.0f};
    Vec3 hipsRot{0.0f};
    Vec3 spine{0.0f};
    Vec3 neck{0.0f};
    Vec3 lShoulder{0.0f};
    Vec3 rShoulder{0.0f};
    Vec3 lForearm{0.0f};
    Vec3 rForearm{0.0f};
    Vec3 lHip{0.0f};
    Vec3 rHip{0.0f};
    Vec3 lKnee{0.0f};
    Vec3 rKnee{0.0f};
};

struct Key {
    float t = 0.0f; // normalised time
    Pose pose;
};

[[nodiscard]] Vec3 MirrorAngles(const Vec3& angles) { return {angles.x, -angles.y, -angles.z}; }

// The same motion on the other side of the body.
[[nodiscard]] Pose Mirror(const Pose& pose) {
    Pose mirrored;
    mirrored.hips = {-pose.hips.x, pose.hips.y, pose.hips.z};
    mirrored.hipsRot = MirrorAngles(pose.hipsRot);
    mirrored.spine = MirrorAngles(pose.spine);
    mirrored.neck = MirrorAngles(pose.neck);
    mirrored.lShoulder = MirrorAngles(pose.rShoulder);
    mirrored.rShoulder = MirrorAngles(pose.lShoulder);
    mirrored.lForearm = MirrorAngles(pose.rForearm);
    mirrored.rForearm = MirrorAngles(pose.lForearm);
    mirrored.lHip = MirrorAngles(pose.rHip);
    mirrored.rHip = MirrorAngles(pose.lHip);
    mirrored.lKnee = MirrorAngles(pose.rKnee);
    mirrored.rKnee = MirrorAngles(pose.lKnee);
    return mirrored;
}

[[nodiscard]] std::vector<Key> Mirror(const std::vector<Key>& keys) {
    std::vector<Key> mirrored;
    mirrored.reserve(keys.size());
    for (const Key& key : keys) {
        mirrored.push_back({key.t, Mirror(key.pose)});
    }
    return mirrored;
}

struct ClipEvent {
    float t = 0.0f;
    const char* name = "";
};

std::shared_ptr<const AnimationClip> MakeClip(std::string name, float length, const std::vector<Key>& keys,
                                              const std::vector<ClipEvent>& events, float scale,
                                              KeyInterpolation interpolation = KeyInterpolation::Smooth) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    const auto bone = [&](std::string_view path) -> engine::AnimationTrack& {
        engine::AnimationTrack& track = clip->Track(path);
        track.interpolation = interpolation;
        return track;
    };
    for (const Key& key : keys) {
        const float time = key.t * length;
        const Pose& p = key.pose;
        bone(Bones::HIPS).AddPositionKey(time, p.hips * scale).AddRotationKey(time, p.hipsRot);
        bone(Bones::SPINE).AddRotationKey(time, p.spine);
        bone(Bones::NECK).AddRotationKey(time, p.neck);
        bone(Bones::LEFT_SHOULDER).AddRotationKey(time, p.lShoulder);
        bone(Bones::RIGHT_SHOULDER).AddRotationKey(time, p.rShoulder);
        bone(Bones::LEFT_FOREARM).AddRotationKey(time, p.lForearm);
        bone(Bones::RIGHT_FOREARM).AddRotationKey(time, p.rForearm);
        bone(Bones::LEFT_HIP).AddRotationKey(time, p.lHip);
        bone(Bones::RIGHT_HIP).AddRotationKey(time, p.rHip);
        bone(Bones::LEFT_KNEE).AddRotationKey(time, p.lKnee);
        bone(Bones::RIGHT_KNEE).AddRotationKey(time, p.rKnee);
    }
    for (const ClipEvent& event : events) {
        clip->AddEvent(event.t, event.name);
    }
    return clip;
}

// ---- walks ---------------------------------------------------------------------------------------

struct WalkStyle {
    float length = 1.3f;
    float stride = 22.0f;  // thigh swing, degrees
    float knee = 30.0f;    // knee bend of the swinging leg
    float lean = 10.0f;    // spine pitch forward
    float sway = 5.0f;     // spine roll per step
    float bob = 0.03f;     // hips rise and fall
    float armLeft = -75.0f;
    float armRight = -75.0f;
    float armSwing = 8.0f;
    float armSpread = 8.0f; // outward roll of both arms
    float forearm = -15.0f;
    float neck = 0.0f;
    float neckRoll = 0.0f;
    float limp = 0.0f; // 0..1: the right leg stiff and dragged
    float hipsRoll = 3.0f;
    float twist = 6.0f;
};

[[nodiscard]] std::vector<Key> WalkKeys(const WalkStyle& s) {
    constexpr int SAMPLES = 8;
    std::vector<Key> keys;
    for (int i = 0; i <= SAMPLES; ++i) {
        const float phase = static_cast<float>(i) / SAMPLES;
        const float a = TAU * phase;
        const float swing = std::sin(a);
        const float forward = std::cos(a);
        Pose p;
        p.hips.y = Bones::HIPS_HEIGHT + s.bob * std::cos(2.0f * a) - s.limp * 0.04f * std::max(0.0f, -forward);
        p.hipsRot = {0.0f, s.twist * swing, s.hipsRoll * swing};
        p.spine = {s.lean, -0.5f * s.twist * swing, s.sway * swing};
        p.neck = {s.neck, 0.0f, s.neckRoll - 0.5f * s.sway * swing};
        p.lHip = {-s.stride * swing, 0.0f, -2.0f};
        p.rHip = {s.stride * (1.0f - 0.5f * s.limp) * swing, 0.0f, 2.0f + 6.0f * s.limp};
        p.lKnee = {5.0f + s.knee * std::max(0.0f, forward), 0.0f, 0.0f};
        p.rKnee = {5.0f + s.knee * (1.0f - 0.9f * s.limp) * std::max(0.0f, -forward), 0.0f, 0.0f};
        p.lShoulder = {s.armLeft + s.armSwing * swing, 0.0f, -s.armSpread};
        p.rShoulder = {s.armRight - s.armSwing * swing, 0.0f, s.armSpread};
        p.lForearm = {s.forearm - 0.5f * s.armSwing * swing, 0.0f, 0.0f};
        p.rForearm = {s.forearm + 0.5f * s.armSwing * swing, 0.0f, 0.0f};
        keys.push_back({phase, p});
    }
    return keys;
}

// A stance to attack from: feet apart, knees soft, leaning in.
[[nodiscard]] Pose Stance(float arms = -80.0f) {
    Pose p;
    p.hips.y = Bones::HIPS_HEIGHT - 0.04f;
    p.spine = {15.0f, 0.0f, 0.0f};
    p.lHip = {-10.0f, 0.0f, -6.0f};
    p.rHip = {8.0f, 0.0f, 6.0f};
    p.lKnee = {18.0f, 0.0f, 0.0f};
    p.rKnee = {14.0f, 0.0f, 0.0f};
    p.lShoulder = {arms, 0.0f, -10.0f};
    p.rShoulder = {arms, 0.0f, 10.0f};
    p.lForearm = {-20.0f, 0.0f, 0.0f};
    p.rForearm = {-20.0f, 0.0f, 0.0f};
    return p;
}

[[nodiscard]] std::vector<Key> BiteLunge() {
    Pose wind = Stance(-100.0f);
    wind.spine = {-5.0f, 0.0f, 0.0f};
    wind.neck = {-15.0f, 0.0f, 0.0f};
    wind.hips.z = -0.08f;
    Pose lunge = Stance(-70.0f);
    lunge.spine = {40.0f, 0.0f, 0.0f};
    lunge.neck = {10.0f, 0.0f, 0.0f};
    lunge.hips = {0.0f, Bones::HIPS_HEIGHT - 0.08f, 0.16f};
    lunge.lForearm = lunge.rForearm = {-45.0f, 0.0f, 0.0f};
    lunge.lShoulder.z = -25.0f;
    lunge.rShoulder.z = 25.0f;
    lunge.lHip = {-28.0f, 0.0f, -6.0f};
    lunge.rKnee = {35.0f, 0.0f, 0.0f};
    return {{0.0f, Stance()}, {0.3f, wind}, {0.5f, lunge}, {0.7f, lunge}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> RightOverheadClaw() {
    Pose raise = Stance();
    raise.rShoulder = {-170.0f, 0.0f, 15.0f};
    raise.rForearm = {-40.0f, 0.0f, 0.0f};
    raise.spine = {0.0f, 10.0f, -5.0f};
    raise.lShoulder = {-60.0f, 0.0f, -10.0f};
    Pose slam = Stance();
    slam.rShoulder = {-35.0f, 0.0f, 0.0f};
    slam.rForearm = {-5.0f, 0.0f, 0.0f};
    slam.spine = {32.0f, -12.0f, 0.0f};
    slam.hips = {0.0f, Bones::HIPS_HEIGHT - 0.07f, 0.1f};
    slam.lShoulder = {-50.0f, 0.0f, -15.0f};
    return {{0.0f, Stance()}, {0.35f, raise}, {0.55f, slam}, {0.75f, slam}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> RightHook() {
    Pose wind = Stance();
    wind.rShoulder = {-85.0f, 0.0f, 75.0f};
    wind.rForearm = {-50.0f, 0.0f, 0.0f};
    wind.spine = {10.0f, -25.0f, 0.0f};
    Pose hook = Stance();
    hook.rShoulder = {-95.0f, 0.0f, -15.0f};
    hook.rForearm = {-35.0f, 0.0f, 0.0f};
    hook.spine = {22.0f, 30.0f, 0.0f};
    hook.hips = {0.0f, Bones::HIPS_HEIGHT - 0.06f, 0.08f};
    hook.hipsRot = {0.0f, 12.0f, 0.0f};
    return {{0.0f, Stance()}, {0.3f, wind}, {0.5f, hook}, {0.7f, hook}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> RightFlurry() {
    std::vector<Key> keys{{0.0f, Stance()}};
    const float blows[] = {0.25f, 0.55f, 0.85f};
    for (const float blow : blows) {
        Pose back = Stance();
        back.rShoulder = {-70.0f, 0.0f, 20.0f};
        back.rForearm = {-75.0f, 0.0f, 0.0f};
        back.spine = {8.0f, -10.0f, 0.0f};
        Pose jab = Stance();
        jab.rShoulder = {-95.0f, 0.0f, 0.0f};
        jab.rForearm = {0.0f, 0.0f, 0.0f};
        jab.spine = {25.0f, 12.0f, 0.0f};
        jab.hips.z = 0.06f;
        keys.push_back({blow - 0.12f, back});
        keys.push_back({blow, jab});
    }
    keys.push_back({1.0f, Stance()});
    return keys;
}

// ---- hit reactions ---------------------------------------------------------------------------------

[[nodiscard]] std::vector<Key> HeadHitKeys() {
    Pose start = Stance(-65.0f);
    Pose snap = start;
    snap.neck = {-40.0f, 10.0f, 8.0f};
    snap.spine = {-18.0f, 0.0f, 0.0f};
    snap.hips.z = -0.07f;
    snap.lShoulder = {-120.0f, 0.0f, -45.0f};
    snap.rShoulder = {-110.0f, 0.0f, 40.0f};
    Pose recover = start;
    recover.neck = {-8.0f, 0.0f, 0.0f};
    return {{0.0f, start}, {0.2f, snap}, {0.6f, recover}, {1.0f, Stance(-70.0f)}};
}

[[nodiscard]] std::vector<Key> BodyHitKeys() {
    Pose start = Stance(-65.0f);
    Pose jolt = start;
    jolt.spine = {-25.0f, 12.0f, 0.0f};
    jolt.hips = {0.0f, Bones::HIPS_HEIGHT - 0.08f, -0.1f};
    jolt.lKnee = jolt.rKnee = {28.0f, 0.0f, 0.0f};
    jolt.lShoulder = {-40.0f, 0.0f, -30.0f};
    jolt.rShoulder = {-45.0f, 0.0f, 30.0f};
    jolt.neck = {20.0f, 0.0f, 0.0f};
    return {{0.0f, start}, {0.22f, jolt}, {0.6f, Stance(-60.0f)}, {1.0f, Stance(-70.0f)}};
}

// ---- deaths ---------------------------------------------------------------------------------------

struct FallStyle {
    float length = 1.2f;
    float pitch = 0.0f; // final hips pitch: + face down, - on the back
    float roll = 0.0f;  // final hips roll: + on the left side, - on the right
    float yaw = 0.0f;   // turn while falling
    Vec2 slide{0.0f};   // final hips offset (x, z)
    float headSnap = 0.0f;
    float earlySpine = 0.0f;
    int kneel = 0; // 0: none, 1: both knees, 2: left knee buckles, 3: right knee buckles
    float kneelAt = 0.4f;
    float arms = -40.0f;      // final shoulder pitch
    float armSpread = 30.0f;  // final outward roll
    float finalSpine = 0.0f;
};

[[nodiscard]] std::vector<Key> FallKeys(const FallStyle& s) {
    const Pose start = Stance(-60.0f);
    Pose react = start;
    react.neck = {s.headSnap, 0.0f, 0.0f};
    react.spine = {s.earlySpine, 0.0f, 0.0f};
    react.lShoulder = {-120.0f, 0.0f, -40.0f};
    react.rShoulder = {-115.0f, 0.0f, 40.0f};
    react.hipsRot = {0.0f, s.yaw * 0.2f, 0.0f};

    Pose ground;
    ground.hips = {s.slide.x, LYING_HEIGHT - 0.04f, s.slide.y};
    ground.hipsRot = {s.pitch, s.yaw, s.roll};
    ground.spine = {s.finalSpine, 0.0f, 0.0f};
    ground.neck = {s.headSnap * 0.5f, 0.0f, s.roll != 0.0f ? -0.3f * s.roll : 0.0f};
    ground.lShoulder = {s.arms, 0.0f, -s.armSpread};
    ground.rShoulder = {s.arms + 15.0f, 0.0f, s.armSpread + 10.0f};
    ground.lForearm = {-20.0f, 0.0f, 0.0f};
    ground.rForearm = {-10.0f, 0.0f, 0.0f};
    ground.lHip = {-8.0f, 0.0f, -10.0f};
    ground.rHip = {-20.0f, 0.0f, 8.0f};
    ground.lKnee = {25.0f, 0.0f, 0.0f};
    ground.rKnee = {10.0f, 0.0f, 0.0f};
    Pose rest = ground;
    rest.hips.y = LYING_HEIGHT;

    std::vector<Key> keys{{0.0f, start}, {0.15f, react}};
    if (s.kneel != 0) {
        Pose knees = react;
        const bool left = s.kneel == 1 || s.kneel == 2;
        const bool right = s.kneel == 1 || s.kneel == 3;
        knees.hips = {0.0f, s.kneel == 1 ? 0.52f : 0.66f, 0.05f};
        knees.hipsRot = {10.0f, s.yaw * 0.3f, s.kneel == 2 ? 12.0f : (s.kneel == 3 ? -12.0f : 0.0f)};
        knees.lHip = {left ? -5.0f : -45.0f, 0.0f, -6.0f};
        knees.rHip = {right ? -5.0f : -45.0f, 0.0f, 6.0f};
        knees.lKnee = {left ? 95.0f : 60.0f, 0.0f, 0.0f};
        knees.rKnee = {right ? 95.0f : 60.0f, 0.0f, 0.0f};
        knees.spine = {20.0f + s.earlySpine * 0.5f, 0.0f, 0.0f};
        knees.lShoulder = {-30.0f, 0.0f, -20.0f};
        knees.rShoulder = {-30.0f, 0.0f, 20.0f};
        keys.push_back({s.kneelAt, knees});
    }
    keys.push_back({0.8f, ground});
    keys.push_back({1.0f, rest});
    return keys;
}

struct NamedFall {
    BodyPart part;
    FallStyle style;
};

[[nodiscard]] std::vector<NamedFall> Falls() {
    std::vector<NamedFall> falls;
    // Head: snapped back, kneel and face down, spun round, toppled stiff.
    falls.push_back({BodyPart::HEAD, {.length = 1.1f, .pitch = -88.0f, .slide = {0.0f, -0.45f}, .headSnap = -45.0f,
                                      .arms = -150.0f, .armSpread = 40.0f}});
    falls.push_back({BodyPart::HEAD, {.length = 1.7f, .pitch = 88.0f, .slide = {0.0f, 0.5f}, .headSnap = -25.0f,
                                      .kneel = 1, .kneelAt = 0.45f, .arms = -10.0f, .armSpread = 15.0f}});
    falls.push_back({BodyPart::HEAD, {.length = 1.4f, .roll = -85.0f, .yaw = 140.0f, .slide = {0.3f, 0.0f},
                                      .headSnap = -30.0f, .arms = -60.0f, .armSpread = 70.0f}});
    falls.push_back({BodyPart::HEAD, {.length = 1.2f, .pitch = 90.0f, .slide = {0.0f, 0.9f}, .headSnap = -10.0f,
                                      .arms = -170.0f, .armSpread = 10.0f}});
    // Lower body: doubled over onto the face; sat down and rolled onto the back.
    falls.push_back({BodyPart::LOWER_BODY, {.length = 1.4f, .pitch = 85.0f, .slide = {0.0f, 0.4f},
                                            .earlySpine = 55.0f, .kneel = 1, .kneelAt = 0.5f, .arms = -20.0f}});
    falls.push_back({BodyPart::LOWER_BODY, {.length = 1.6f, .pitch = -85.0f, .slide = {0.0f, -0.3f},
                                            .earlySpine = 30.0f, .kneel = 1, .kneelAt = 0.55f, .arms = -90.0f}});
    // Upper body: blown back; staggered onto the left; onto the right.
    falls.push_back({BodyPart::UPPER_BODY, {.length = 1.0f, .pitch = -92.0f, .slide = {0.0f, -0.9f},
                                            .headSnap = -20.0f, .earlySpine = -30.0f, .arms = -160.0f}});
    falls.push_back({BodyPart::UPPER_BODY, {.length = 1.3f, .roll = 88.0f, .yaw = -30.0f, .slide = {-0.4f, 0.0f},
                                            .earlySpine = -15.0f, .arms = -80.0f, .armSpread = 60.0f}});
    falls.push_back({BodyPart::UPPER_BODY, {.length = 1.3f, .roll = -88.0f, .yaw = 30.0f, .slide = {0.4f, 0.0f},
                                            .earlySpine = -15.0f, .arms = -80.0f, .armSpread = 60.0f}});
    // Left arm: spun to the left; dropped on the left side; kneeling then over to the left.
    const FallStyle leftSpin{.length = 1.3f, .roll = 85.0f, .yaw = -120.0f, .slide = {-0.3f, 0.0f},
                             .arms = -30.0f, .armSpread = 80.0f};
    const FallStyle leftSide{.length = 1.2f, .roll = 88.0f, .slide = {-0.25f, 0.1f}, .earlySpine = 10.0f,
                             .arms = -100.0f, .armSpread = 40.0f};
    const FallStyle leftKneel{.length = 1.7f, .pitch = 20.0f, .roll = 85.0f, .kneel = 1, .kneelAt = 0.45f,
                              .arms = -50.0f};
    falls.push_back({BodyPart::LEFT_ARM, leftSpin});
    falls.push_back({BodyPart::LEFT_ARM, leftSide});
    falls.push_back({BodyPart::LEFT_ARM, leftKneel});
    // Right arm: the same, mirrored.
    const auto mirror = [](FallStyle style) {
        style.roll = -style.roll;
        style.yaw = -style.yaw;
        style.slide.x = -style.slide.x;
        return style;
    };
    falls.push_back({BodyPart::RIGHT_ARM, mirror(leftSpin)});
    falls.push_back({BodyPart::RIGHT_ARM, mirror(leftSide)});
    falls.push_back({BodyPart::RIGHT_ARM, mirror(leftKneel)});
    // Leg: the left knee buckles and it falls forward; the right buckles and it falls to that side.
    falls.push_back({BodyPart::LEG, {.length = 1.5f, .pitch = 88.0f, .slide = {0.0f, 0.6f}, .kneel = 2,
                                     .kneelAt = 0.35f, .arms = -150.0f, .armSpread = 20.0f}});
    falls.push_back({BodyPart::LEG, {.length = 1.5f, .roll = -85.0f, .slide = {0.3f, 0.2f}, .kneel = 3,
                                     .kneelAt = 0.35f, .arms = -60.0f, .armSpread = 50.0f}});
    return falls;
}

// ---- controller helpers ------------------------------------------------------------------------

void AddState(AnimatorController& controller, std::string name, std::shared_ptr<const AnimationClip> clip,
              bool loop, float speed = 1.0f) {
    controller.AddState(AnimatorState{std::move(name), std::move(clip), speed, loop});
}

AnimatorTransition To(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                      float duration, bool hasExitTime = false, float exitTime = 1.0f) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions = std::move(conditions);
    transition.duration = duration;
    transition.hasExitTime = hasExitTime;
    transition.exitTime = exitTime;
    return transition;
}

void AddZombieParameters(AnimatorController& controller) {
    controller.AddInteger(std::string(Params::WALK_TYPE));
    controller.AddInteger(std::string(Params::ATTACK_TYPE));
    controller.AddBool(std::string(Params::IS_RUNNING));
    controller.AddTrigger(std::string(Params::RESET));
    controller.AddBool(std::string(Params::IS_ATTACKING));
    controller.AddBool(std::string(Params::IS_DYING));
    controller.AddTrigger(std::string(Params::HIT));
    controller.AddInteger(std::string(Params::HIT_BODY_PART));
    controller.AddInteger(std::string(Params::DIE_TYPE));
    controller.AddInteger(std::string(Params::DIE_BODY_PART));
    controller.AddTrigger(std::string(Params::DIE));
}

std::shared_ptr<const AnimatorController> BuildZombieController() {
    constexpr float SCALE = 1.0f;
    auto controller = std::make_shared<AnimatorController>("Zombie");
    AddZombieParameters(*controller);

    const std::string select = "Select";
    AddState(*controller, select, nullptr, true);
    controller->SetDefaultState(select);

    // Walks: four slow (a shamble, a limp that drags a leg, a hunch with dangling arms, a lurch), two fast.
    const std::vector<ClipEvent> plainSteps{{0.0f, "EnableMove"}};
    const std::vector<WalkStyle> walks{
        {.length = 1.3f, .stride = 22.0f, .lean = 12.0f},
        {.length = 1.5f, .stride = 20.0f, .lean = 8.0f, .sway = 9.0f, .armLeft = -85.0f, .armRight = -25.0f,
         .neckRoll = 12.0f, .limp = 1.0f, .hipsRoll = 7.0f},
        {.length = 1.4f, .stride = 18.0f, .lean = 32.0f, .armLeft = -20.0f, .armRight = -25.0f, .armSwing = 18.0f,
         .armSpread = 4.0f, .forearm = -5.0f, .neck = 20.0f},
        {.length = 1.6f, .stride = 24.0f, .knee = 20.0f, .lean = 14.0f, .sway = 12.0f, .armLeft = -95.0f,
         .armRight = -15.0f, .neckRoll = -15.0f, .hipsRoll = 9.0f, .twist = 12.0f},
        {.length = 0.72f, .stride = 40.0f, .knee = 60.0f, .lean = 25.0f, .bob = 0.05f, .armLeft = -80.0f,
         .armRight = -80.0f, .armSwing = 25.0f, .forearm = -25.0f},
        {.length = 0.66f, .stride = 45.0f, .knee = 65.0f, .lean = 20.0f, .bob = 0.06f, .armLeft = -110.0f,
         .armRight = -110.0f, .armSwing = 15.0f, .armSpread = 30.0f, .neck = -10.0f},
    };
    const std::vector<std::vector<ClipEvent>> walkEvents{
        {{0.0f, "EnableMove"}, {0.3f, "PlayRandomGeneralSound"}},
        {{0.05f, "EnableMove"}, {0.55f, "ReduceSpeed"}},
        {{0.0f, "EnableMove"}, {0.6f, "PlayRandomGeneralSound"}},
        {{0.0f, "EnableMove"}, {0.45f, "ReduceSpeedThrice"}},
        plainSteps,
        {{0.0f, "EnableMove"}, {0.5f, "PlayRandomGeneralSound"}},
    };
    std::vector<std::string> walkNames;
    for (std::size_t i = 0; i < walks.size(); ++i) {
        walkNames.push_back("Walk" + std::to_string(i + 1));
        AddState(*controller, walkNames.back(),
                 MakeClip(walkNames.back(), walks[i].length, WalkKeys(walks[i]), walkEvents[i], SCALE,
                          KeyInterpolation::Linear),
                 true);
    }
    const WalkStyle run{.length = 0.56f, .stride = 52.0f, .knee = 75.0f, .lean = 30.0f, .bob = 0.06f,
                        .armLeft = -40.0f, .armRight = -40.0f, .armSwing = 45.0f, .armSpread = 5.0f,
                        .forearm = -60.0f};
    AddState(*controller, "Run", MakeClip("Run", run.length, WalkKeys(run), plainSteps, SCALE, KeyInterpolation::Linear),
             true);

    // Attacks: a bite, three right-arm blows (the fourth a flurry of three small blows) and two left-arm blows.
    const std::vector<ClipEvent> oneBlow{{0.0f, "DisableMove"}, {0.22f, "PlayRandomAttackSound"}, {0.52f, "PerformDamage"}};
    const std::vector<ClipEvent> flurry{{0.0f, "DisableMove"},  {0.1f, "PlayRandomAttackSound"},
                                        {0.25f, "PerformDamage"}, {0.55f, "PerformDamage"},
                                        {0.85f, "PerformDamage"}};
    struct AttackClip {
        float length;
        std::vector<Key> keys;
        std::vector<ClipEvent> events;
    };
    const std::vector<AttackClip> attacks{
        {1.4f, BiteLunge(), oneBlow},         {1.3f, RightOverheadClaw(), oneBlow},
        {1.2f, RightHook(), oneBlow},         {1.5f, RightFlurry(), flurry},
        {1.3f, Mirror(RightOverheadClaw()), oneBlow}, {1.2f, Mirror(RightHook()), oneBlow},
    };
    std::vector<std::string> attackNames;
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        attackNames.push_back("Attack" + std::to_string(i + 1));
        AddState(*controller, attackNames.back(),
                 MakeClip(attackNames.back(), attacks[i].length, attacks[i].keys, attacks[i].events, SCALE), true);
    }

    const std::vector<ClipEvent> hitEvents{{0.1f, "Slow"}, {0.9f, "HitReactionComplete"}};
    AddState(*controller, "HitHead", MakeClip("HitHead", 0.7f, HeadHitKeys(), hitEvents, SCALE), false);
    AddState(*controller, "HitBody", MakeClip("HitBody", 0.6f, BodyHitKeys(), hitEvents, SCALE), false);

    // Deaths by body part, in the order of the DieType values of each part.
    std::vector<int> perPart(static_cast<std::size_t>(BodyPart::COUNT), 0);
    for (const NamedFall& fall : Falls()) {
        const int part = static_cast<int>(fall.part);
        const int type = perPart[static_cast<std::size_t>(part)]++;
        const std::string name = "Die_" + std::string(engine::EnumName(fall.part)) + "_" + std::to_string(type + 1);
        AddState(*controller, name, MakeClip(name, fall.style.length, FallKeys(fall.style), {{0.0f, "DisableMove"}}, SCALE),
                 false);
        controller->AddTransition(To("", name,
                                     {AnimatorCondition::Trigger(std::string(Params::DIE)),
                                      AnimatorCondition::Equals(std::string(Params::DIE_BODY_PART), part),
                                      AnimatorCondition::Equals(std::string(Params::DIE_TYPE), type)},
                                     0.15f));
    }
    for (std::size_t part = 0; part < perPart.size(); ++part) {
        (void)part;
        assert(perPart[part] == AnimationCount::COUNTS[part] && "one dying state per DieType of each part");
    }

    const auto notDying = AnimatorCondition::IfFalse(std::string(Params::IS_DYING));
    for (const auto& [name, value] : {std::pair<const char*, int>{"HitHead", 0}, {"HitBody", 1}}) {
        AnimatorTransition hit = To("", name,
                                    {AnimatorCondition::Trigger(std::string(Params::HIT)),
                                     AnimatorCondition::Equals(std::string(Params::HIT_BODY_PART), value), notDying},
                                    0.08f);
        hit.canTransitionToSelf = true;
        controller->AddTransition(hit);
    }
    AnimatorTransition reset = To("", select, {AnimatorCondition::Trigger(std::string(Params::RESET))}, 0.0f);
    reset.canTransitionToSelf = true;
    controller->AddTransition(reset);

    const auto attacking = AnimatorCondition::IfTrue(std::string(Params::IS_ATTACKING));
    const auto attackIs = [](int attack) { return AnimatorCondition::Equals(std::string(Params::ATTACK_TYPE), attack); };
    const auto walkIs = [](int walk) { return AnimatorCondition::Equals(std::string(Params::WALK_TYPE), walk); };
    const auto running = AnimatorCondition::IfTrue(std::string(Params::IS_RUNNING));

    // Where play goes when nothing special happens: attack, run or the chosen walk.
    const auto addDispatch = [&](const std::string& from, float duration, bool exitTime) {
        for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
            controller->AddTransition(
                To(from, attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, duration, exitTime, 0.95f));
        }
        controller->AddTransition(To(from, "Run", {running}, duration, exitTime, 0.95f));
        for (int walk = 0; walk < static_cast<int>(walkNames.size()); ++walk) {
            controller->AddTransition(
                To(from, walkNames[static_cast<std::size_t>(walk)], {walkIs(walk)}, duration, exitTime, 0.95f));
        }
    };
    addDispatch(select, 0.2f, false);
    addDispatch("HitHead", 0.2f, true);
    addDispatch("HitBody", 0.2f, true);

    std::vector<std::string> locomotion = walkNames;
    locomotion.emplace_back("Run");
    for (const std::string& from : locomotion) {
        for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
            controller->AddTransition(To(from, attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, 0.25f));
        }
    }
    // A zombie that loses its striking arm finishes the blow, then strikes with what it has left.
    for (int from = 0; from < static_cast<int>(attackNames.size()); ++from) {
        for (int to = 0; to < static_cast<int>(attackNames.size()); ++to) {
            if (to != from) {
                controller->AddTransition(To(attackNames[static_cast<std::size_t>(from)], attackNames[static_cast<std::size_t>(to)],
                                             {attacking, attackIs(to)}, 0.2f, true, 1.0f));
            }
        }
        controller->AddTransition(To(attackNames[static_cast<std::size_t>(from)], select,
                                     {AnimatorCondition::IfFalse(std::string(Params::IS_ATTACKING))}, 0.2f));
    }
    return controller;
}

// ---- boss ---------------------------------------------------------------------------------------

[[nodiscard]] std::vector<Key> BossSmash() {
    Pose raise = Stance();
    raise.lShoulder = {-175.0f, 0.0f, -10.0f};
    raise.rShoulder = {-175.0f, 0.0f, 10.0f};
    raise.lForearm = raise.rForearm = {-30.0f, 0.0f, 0.0f};
    raise.spine = {-12.0f, 0.0f, 0.0f};
    raise.neck = {-15.0f, 0.0f, 0.0f};
    Pose smash = Stance();
    smash.lShoulder = {-40.0f, 0.0f, -5.0f};
    smash.rShoulder = {-40.0f, 0.0f, 5.0f};
    smash.lForearm = smash.rForearm = {-5.0f, 0.0f, 0.0f};
    smash.spine = {45.0f, 0.0f, 0.0f};
    smash.hips = {0.0f, Bones::HIPS_HEIGHT - 0.15f, 0.12f};
    smash.lKnee = smash.rKnee = {40.0f, 0.0f, 0.0f};
    return {{0.0f, Stance()}, {0.38f, raise}, {0.55f, smash}, {0.75f, smash}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> BossStomp() {
    Pose lift = Stance(-50.0f);
    lift.rHip = {-70.0f, 0.0f, 6.0f};
    lift.rKnee = {80.0f, 0.0f, 0.0f};
    lift.spine = {-5.0f, 0.0f, 0.0f};
    lift.lShoulder = {-60.0f, 0.0f, -50.0f};
    lift.rShoulder = {-60.0f, 0.0f, 50.0f};
    Pose stomp = Stance(-40.0f);
    stomp.rHip = {-15.0f, 0.0f, 8.0f};
    stomp.rKnee = {20.0f, 0.0f, 0.0f};
    stomp.hips = {0.0f, Bones::HIPS_HEIGHT - 0.12f, 0.05f};
    stomp.spine = {25.0f, 0.0f, 0.0f};
    return {{0.0f, Stance()}, {0.4f, lift}, {0.55f, stomp}, {0.75f, stomp}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> BossTaunt() {
    Pose roar = Stance();
    roar.neck = {-35.0f, 0.0f, 0.0f};
    roar.spine = {-20.0f, 0.0f, 0.0f};
    roar.lShoulder = {-40.0f, 0.0f, -85.0f};
    roar.rShoulder = {-40.0f, 0.0f, 85.0f};
    roar.lForearm = roar.rForearm = {-70.0f, 0.0f, 0.0f};
    return {{0.0f, Stance()}, {0.25f, roar}, {0.8f, roar}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> BossEnter() {
    Pose crouch = Stance(-30.0f);
    crouch.hips.y = Bones::HIPS_HEIGHT - 0.35f;
    crouch.lKnee = crouch.rKnee = {100.0f, 0.0f, 0.0f};
    crouch.lHip = crouch.rHip = {-60.0f, 0.0f, 0.0f};
    crouch.spine = {40.0f, 0.0f, 0.0f};
    Pose air = Stance(-150.0f);
    air.lKnee = air.rKnee = {60.0f, 0.0f, 0.0f};
    air.lHip = air.rHip = {-30.0f, 0.0f, 0.0f};
    air.spine = {-10.0f, 0.0f, 0.0f};
    return {{0.0f, Stance()}, {0.2f, crouch}, {0.45f, air}, {0.75f, crouch}, {1.0f, Stance()}};
}

[[nodiscard]] std::vector<Key> BossTurn() {
    Pose step = Stance();
    step.hipsRot = {0.0f, -20.0f, 0.0f};
    step.lHip = {-35.0f, 0.0f, -10.0f};
    step.lKnee = {45.0f, 0.0f, 0.0f};
    return {{0.0f, Stance()}, {0.5f, step}, {1.0f, Stance()}};
}

std::shared_ptr<const AnimatorController> BuildBossController(float scale) {
    auto controller = std::make_shared<AnimatorController>("Boss");
    AddZombieParameters(*controller);
    controller->AddTrigger(std::string(Params::ENTER));
    controller->AddTrigger(std::string(Params::ROTATE_RIGHT));
    controller->AddTrigger(std::string(Params::TAUNT));

    const std::string select = "Select";
    AddState(*controller, select, nullptr, true);
    controller->SetDefaultState(select);
    const WalkStyle stomp{.length = 1.5f, .stride = 20.0f, .knee = 25.0f, .lean = 12.0f, .sway = 8.0f,
                          .bob = 0.05f, .armLeft = -25.0f, .armRight = -25.0f, .armSwing = 14.0f,
                          .armSpread = 18.0f, .forearm = -30.0f, .neck = 10.0f, .hipsRoll = 6.0f, .twist = 8.0f};
    AddState(*controller, "Walk",
             MakeClip("BossWalk", stomp.length, WalkKeys(stomp), {{0.0f, "PlayFootstepSound"}, {0.5f, "PlayFootstepSound"}},
                      scale, KeyInterpolation::Linear),
             true);
    const std::vector<ClipEvent> blow{{0.55f, "PerformDamage"}};
    const std::vector<std::vector<Key>> attacks{BossSmash(), BossStomp(), RightHook()};
    const std::vector<float> lengths{2.0f, 1.8f, 1.6f};
    std::vector<std::string> attackNames;
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        attackNames.push_back("Attack" + std::to_string(i));
        AddState(*controller, attackNames.back(), MakeClip("Boss" + attackNames.back(), lengths[i], attacks[i], blow, scale),
                 true);
    }
    AddState(*controller, "HitHead", MakeClip("BossHitHead", 0.9f, HeadHitKeys(), {{0.9f, "HitReactionComplete"}}, scale),
             false);
    AddState(*controller, "Die",
             MakeClip("BossDie", 2.0f,
                      FallKeys({.length = 2.0f, .pitch = -88.0f, .slide = {0.0f, -0.6f}, .headSnap = -30.0f,
                                .kneel = 1, .kneelAt = 0.45f, .arms = -120.0f, .armSpread = 60.0f}),
                      {}, scale),
             false);
    AddState(*controller, "Enter", MakeClip("BossEnter", 1.2f, BossEnter(), {}, scale), false);
    AddState(*controller, "RotateRight", MakeClip("BossTurn", 0.6f, BossTurn(), {{0.5f, "PlayFootstepSound"}}, scale),
             false);
    AddState(*controller, "Taunt", MakeClip("BossTaunt", 1.4f, BossTaunt(), {}, scale), false);

    controller->AddTransition(To("", "Die", {AnimatorCondition::Trigger(std::string(Params::DIE))}, 0.2f));
    const auto notDying = AnimatorCondition::IfFalse(std::string(Params::IS_DYING));
    AnimatorTransition hit = To("", "HitHead", {AnimatorCondition::Trigger(std::string(Params::HIT)), notDying}, 0.1f);
    hit.canTransitionToSelf = true;
    controller->AddTransition(hit);
    for (const std::string_view trigger : {Params::ENTER, Params::ROTATE_RIGHT, Params::TAUNT}) {
        AnimatorTransition entrance = To("", std::string(trigger), {AnimatorCondition::Trigger(std::string(trigger)), notDying}, 0.15f);
        entrance.canTransitionToSelf = true;
        controller->AddTransition(entrance);
    }
    AnimatorTransition reset = To("", select, {AnimatorCondition::Trigger(std::string(Params::RESET))}, 0.0f);
    reset.canTransitionToSelf = true;
    controller->AddTransition(reset);

    const auto attacking = AnimatorCondition::IfTrue(std::string(Params::IS_ATTACKING));
    const auto attackIs = [](int attack) { return AnimatorCondition::Equals(std::string(Params::ATTACK_TYPE), attack); };
    for (const std::string& from : {select, std::string("HitHead"), std::string("Enter"), std::string("RotateRight"),
                                    std::string("Taunt")}) {
        const bool exitTime = from != select;
        for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
            controller->AddTransition(
                To(from, attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, 0.25f, exitTime, 0.95f));
        }
        controller->AddTransition(To(from, "Walk", {}, 0.25f, exitTime, 0.95f));
    }
    for (int attack = 0; attack < static_cast<int>(attackNames.size()); ++attack) {
        controller->AddTransition(To("Walk", attackNames[static_cast<std::size_t>(attack)], {attacking, attackIs(attack)}, 0.3f));
        for (int next = 0; next < static_cast<int>(attackNames.size()); ++next) {
            if (next != attack) {
                controller->AddTransition(To(attackNames[static_cast<std::size_t>(attack)], attackNames[static_cast<std::size_t>(next)],
                                             {attacking, attackIs(next)}, 0.25f, true, 1.0f));
            }
        }
    }
    return controller;
}

} // namespace

std::shared_ptr<const AnimatorController> ZombieAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = BuildZombieController();
    return controller;
}

std::shared_ptr<const AnimatorController> BossAnimatorController(float scale) {
    static std::vector<std::pair<float, std::shared_ptr<const AnimatorController>>> built;
    for (const auto& [builtScale, controller] : built) {
        if (builtScale == scale) {
            return controller;
        }
    }
    built.emplace_back(scale, BuildBossController(scale));
    return built.back().second;
}

} // namespace bulwark
