/*
 * Poses the first-person arms and gun and runs the reload movement, the roll on input and the
 * recoil. Equipping, changing an attachment or toggling aim picks target poses from the weapon,
 * blends to them in a routine and reloads the recoil figures. Shots add to m_RecoilValues, which
 * OnFrame decays and passes to the recoil pattern for the camera. Reload and roll both turn the
 * rig's own transform, so roll tweens are killed before a reload starts.
 */
#include "weapons/Arms.h"

#include "audio/AudioManager.h"
#include "effects/CombatSounds.h"
#include "weapons/Gun.h"
#include "weapons/RecoilPatternBase.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponRecoilBase.h"
#include "core/Managers.h"
#include "core/PlayState.h"

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace bulwark {
namespace {

using engine::Quat;
using engine::Vec3;

// A direction of almost no length has no heading and gives the identity rotation, which avoids
// normalising a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = engine::VEC3_UP) {
    if (glm::dot(forward, forward) < 1e-12f) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    forward = glm::normalize(forward);
    // An up vector within about 0.8 degrees of the view line leaves the sideways axis undefined,
    // so another one is used.
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) {
        up = engine::VEC3_FORWARD;
    }
    return glm::quatLookAtLH(forward, up);
}

// A bone from joint `from` to joint `to`.
Arms::BonePose Segment(Vec3 from, Vec3 to, Vec3 up = engine::VEC3_UP) {
    // The bone's z axis points from one joint to the next, which is the axis ApplyBoneLengths
    // stretches the mesh along.
    Arms::BonePose pose;
    pose.position = from;
    pose.rotation = engine::EulerFromQuat(LookRotation(to - from, up));
    pose.length = glm::length(to - from);
    return pose;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A missing gun, audio source or clip means silence, not an error.
void PlayClip(Gun* gun, std::string_view name) {
    if (gun == nullptr) {
        return;
    }
    if (engine::AudioSource* source = gun->m_AudioSource.Get()) {
        if (engine::AudioClipPtr clip = CombatSounds::Find(name)) {
            source->PlayOneShot(clip, 4.0f);
        }
    }
}

} // namespace

Arms::Arms() = default;
Arms::~Arms() = default;

// Builds a whole arm from the gun's placement. Index 0 is the upper arm, 1 the forearm, 2 the
// hand, and 3 to 17 are five fingers of three segments, thumb first. The side factor mirrors
// sideways offsets for the left arm.
Arms::ArmPose Arms::HoldingPose(bool left, Vec3 gunPosition, Vec3 gunRotation, float reach) {
    const Quat gun = engine::QuatFromEuler(gunRotation);
    const float side = left ? -1.0f : 1.0f;
    // Short guns (pistols) are held in two hands at the grip, the support hand cupping the shooting one.
    const bool pistol = reach < 0.12f;
    // Shoulders low and behind the view, elbows out and down, so that only the forearms enter the
    // picture, from its lower edge.
    const Vec3 shoulder = left ? Vec3(-0.16f, -0.42f, -0.06f) : Vec3(0.26f, -0.40f, -0.10f);
    // The hold point is in the gun's own space and is rotated with it below, so the hand stays on
    // the gun at any angle.
    const Vec3 hold = left ? (pistol ? Vec3(-0.016f, -0.072f, 0.004f) : Vec3(0.0f, -0.035f, reach)) : Vec3(0.0f, -0.055f, -0.015f);
    const Vec3 hand = gunPosition + gun * hold;
    // There is no joint solver: the elbow is the midpoint of shoulder and hand, moved 0.07
    // outwards and 0.08 down.
    const Vec3 elbow = (shoulder + hand) * 0.5f + Vec3(0.07f * side, -0.08f, 0.0f);
    ArmPose pose;
    pose[0] = Segment(shoulder, elbow);
    pose[1] = Segment(elbow, hand);
    const Vec3 handForward = gun * Vec3(0.0f, 0.0f, 1.0f);
    // A hand round an upright grip stands on edge beside it; a hand under a fore-end lies flat.
    const bool onGrip = !left || pistol;
    // The hand bone runs from 0.05 behind the shifted hold point to 0.04 ahead of it, which makes
    // the length of 0.09 set below.
    const Vec3 palmSide = onGrip ? gun * Vec3(0.014f * side, 0.0f, 0.0f) : Vec3(0.0f);
    pose[2] = Segment(hand + palmSide - handForward * 0.05f, hand + palmSide + handForward * 0.04f,
                      onGrip ? gun * engine::VEC3_RIGHT : gun * engine::VEC3_UP);
    pose[2].length = 0.09f;
    const Vec3 palm = hand + handForward * 0.02f;
    // Fingers wrap round the grip (stacked down its front, curling back) or round the fore-end
    // (stacked along it, curling down its far side).
    const Vec3 across = gun * Vec3(-side, 0.0f, 0.0f);
    const Vec3 curl = onGrip ? gun * Vec3(0.0f, 0.0f, -1.0f) : gun * Vec3(0.0f, -1.0f, 0.0f);
    for (int finger = 0; finger < 5; ++finger) {
        const bool thumb = finger == 0;
        // Runs from 0 to 3 over the four fingers; the thumb does not use it. On a grip the fourth
        // entry, finger 3, has f 2 and sits at height 0.02 - 0.026 = -0.006.
        const float f = static_cast<float>(finger - 1);
        Vec3 joint = thumb    ? palm + gun * Vec3(0.02f * side, 0.018f, -0.02f)
                     : onGrip ? hand + gun * Vec3(0.016f * side, 0.02f - 0.013f * f, 0.03f)
                              : palm + handForward * (0.022f - 0.011f * f) + gun * Vec3(0.018f * side, 0.0f, 0.0f);
        Vec3 direction = thumb ? glm::normalize(across + handForward * 0.8f) : across;
        for (int segment = 0; segment < 3; ++segment) {
            // Finger segments shorten towards the tip: 0.018, 0.015, 0.012.
            const float length = thumb ? 0.02f : 0.018f - 0.003f * static_cast<float>(segment);
            const Vec3 next = joint + direction * length;
            // Finger 2, segment 1 lands at index 3 + 6 + 1 = 10.
            pose[static_cast<std::size_t>(3 + finger * 3 + segment)] = Segment(joint, next);
            joint = next;
            // Each segment starts where the last one ended and leans further towards the curl. For
            // a finger the first bend is about 42 degrees, as the curl is at right angles to the
            // starting direction and weighs 0.9.
            direction = glm::normalize(direction + curl * 0.9f);
        }
    }
    return pose;
}

void Arms::OnCreate() { s_Instance = this; }

void Arms::OnStart() {
    s_Instance = this;
    // The rest pose is taken once. A later start would otherwise record whatever pose the rig has
    // at that moment as the default.
    if (!m_DefaultsTaken) {
        m_DefaultArmPosition = GetTransform().LocalPosition();
        m_DefaultArmRotation = GetTransform().LocalRotation();
        // With both positions equal, a reload only turns the rig and does not shift it.
        m_ReloadArmPosition = m_DefaultArmPosition;
        if (const engine::SceneObject* camera = m_RayShooter.Get()) {
            m_DefaultCameraPos = camera->GetTransform().LocalPosition();
            m_DefaultCameraRot = camera->GetTransform().LocalRotation();
        }
        m_DefaultsTaken = true;
    }
}

// Without a PlayState the game counts as running.
bool Arms::IsPlayPaused() const {
    const PlayState* play = Managers::PlayState.Get();
    return play != nullptr && play->IsPaused();
}

// A weapon must be equipped, as the handle is dereferenced unchecked; ChangeTransforRoutine tests
// it first.
void Arms::PoseTargets(bool isAiming, ArmPose& left, ArmPose& right, Vec3& gunPosition, Vec3& gunRotation) const {
    const Weapon& weapon = *m_EquippedWeapon.Get();
    gunPosition = isAiming ? weapon.AimWeaponPosition() : weapon.WeaponPosition();
    gunRotation = isAiming ? weapon.AimWeaponRotation() : weapon.WeaponRotation();
    // The fore-end hand reaches further along longer guns.
    const float reach = std::clamp(weapon.MuzzlePosition().z * 0.45f, 0.05f, 0.3f);
    // A muzzle at z 0.5 gives a reach of 0.225. One at z 0.2 gives 0.09, which is below 0.12, so
    // HoldingPose treats the gun as a pistol.
    left = HoldingPose(true, gunPosition, gunRotation, reach);
    right = HoldingPose(false, gunPosition, gunRotation, reach);
    // Bone placements from the weapon's data win where it gives all of them.
    const auto& dataLeft = isAiming ? weapon.AimLeftArmTransformation() : weapon.LeftArmTransformation();
    const auto& dataRight = isAiming ? weapon.AimRightArmTransformation() : weapon.RightArmTransformation();
    // Both lists must be long enough; if one is short, both arms keep the calculated pose. Only
    // position and rotation are taken over, so the bone lengths still come from HoldingPose.
    if (dataLeft.size() >= static_cast<std::size_t>(ARM_BONE_COUNT) &&
        dataRight.size() >= static_cast<std::size_t>(ARM_BONE_COUNT)) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(ARM_BONE_COUNT); ++i) {
            left[i].position = dataLeft[i].position;
            left[i].rotation = dataLeft[i].rotation;
            right[i].position = dataRight[i].position;
            right[i].rotation = dataRight[i].rotation;
        }
    }
}

// Only the child called "Mesh" is scaled, which leaves the bone's own transform to the pose blend.
// Moving it forward by half the length makes a centred mesh of unit length start at the joint: a
// length of 0.09 puts its centre at 0.045.
void Arms::ApplyBoneLengths(const ArmPose& left, const ArmPose& right) {
    const auto apply = [](const auto& bones, const ArmPose& pose) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (engine::SceneObject* bone = bones[i].Get()) {
                if (engine::SceneObject* mesh = bone->Find("Mesh")) {
                    const Vec3 scale = mesh->GetTransform().LocalScale();
                    mesh->GetTransform().SetLocalScale(Vec3(scale.x, scale.y, pose[i].length));
                    mesh->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, pose[i].length * 0.5f));
                }
            }
        }
    };
    apply(m_LeftArmTransformations, left);
    apply(m_RightArmsTransformations, right);
}

// Fixes its targets once at the start, then blends arms and gun towards them for at least 0.1 s.
// Unscaled time keeps the movement independent of the game's time scale.
engine::Routine Arms::ChangeTransforRoutine(bool isAiming) {
    if (m_EquippedWeapon.Get() == nullptr) {
        co_return;
    }
    ArmPose left;
    ArmPose right;
    Vec3 gunPosition{0.0f};
    Vec3 gunRotation{0.0f};
    PoseTargets(isAiming, left, right, gunPosition, gunRotation);
    ApplyBoneLengths(left, right);
    // Captures by reference; the targets are locals of the routine and live in its frame, so they
    // outlast the waits.
    const auto step = [&](float t) {
        // Each step blends from the current pose, not from the starting one, with a growing share.
        // At a move speed of 10, t 0.05 goes half of the remaining way, and the last step, at t
        // 0.1 or more, lands on the target.
        const float f = Clamp01(t * m_ArmMoveSpeed);
        const auto move = [f](engine::SceneObject* object, const Vec3& position, const Vec3& rotation) {
            if (object == nullptr) {
                return;
            }
            engine::Transform& transform = object->GetTransform();
            transform.SetLocalPosition(glm::mix(transform.LocalPosition(), position, f));
            transform.SetLocalRotation(glm::slerp(transform.LocalRotation(), engine::QuatFromEuler(rotation), f));
        };
        for (std::size_t i = 0; i < static_cast<std::size_t>(ARM_BONE_COUNT); ++i) {
            move(m_LeftArmTransformations[i].Get(), left[i].position, left[i].rotation);
            move(m_RightArmsTransformations[i].Get(), right[i].position, right[i].rotation);
        }
        move(m_GunTransform.Get(), gunPosition, gunRotation);
    };
    float t = 0.0f;
    while (t < 0.1f) {
        co_await engine::EndOfFrame();
        t += engine::Time::UnscaledDeltaTime();
        step(t);
    }
    // Looked up again because the weapon may have been changed or destroyed during the waits.
    const Weapon* weapon = m_EquippedWeapon.Get();
    if (engine::SceneObject* gun = m_GunTransform.Get(); gun != nullptr && weapon != nullptr) {
        gun->GetTransform().SetLocalScale(weapon->WeaponScale());
    }
}

void Arms::StartPoseRoutine(bool isAiming) {
    // On an inactive object no routine is started, and the pose stays as it is.
    if (GetSceneObject().ActiveInHierarchy()) {
        StartRoutine(ChangeTransforRoutine(isAiming));
    }
}

// Null leaves the current weapon in place. The new weapon is stored before the pose and recoil
// calls at the end, because both read it from m_EquippedWeapon.
void Arms::EquipNewWeapon(Weapon* weapon) {
    if (weapon == nullptr) {
        return;
    }
    // A stopped routine never reaches its closing lines, so the flag and the rig's rest pose are
    // restored here. The reload callback does not run for the weapon put away.
    StopRoutine(m_ReloadRoutine);
    m_ReloadRoutine = {};
    m_ReloadActive = false;
    GetTransform().SetLocalPosition(m_DefaultArmPosition);
    GetTransform().SetLocalRotation(m_DefaultArmRotation);
    m_Aim = false;
    m_EquippedWeapon = weapon;
    m_Pattern = RecoilPatternBase::Create(weapon->RecoilPattern());
    if (Gun* gun = m_Gun.Get()) {
        if (engine::SceneObject* target = m_TargetAim.Get()) {
            target->SetParent(&gun->GetSceneObject(), false);
            target->GetTransform().SetLocalPosition(weapon->AimTarget());
        }
        gun->SetGunEssentials(*weapon);
    }
    StartPoseRoutine(false);
    AdjustRecoilValues(false);
}

void Arms::ChangeAttachment(WeaponAttachmentType type, int newId) {
    GetTransform().SetLocalPosition(m_DefaultArmPosition);
    GetTransform().SetLocalRotation(m_DefaultArmRotation);
    m_Aim = false;
    // The gun gets the attachment before the pose and recoil figures are read from the weapon
    // again.
    if (Gun* gun = m_Gun.Get()) {
        gun->ChangeAttachment(type, newId);
    }
    StartPoseRoutine(false);
    AdjustRecoilValues(false);
}

void Arms::ToggleAim() {
    // Only entering aim levels the roll; RotateArms and MoveArms start no new one while the weapon
    // is aiming.
    if (!m_Aim) {
        BackToDefaultRotation();
    }
    m_Aim = !m_Aim;
    if (Gun* gun = m_Gun.Get()) {
        gun->ToggleAim(m_Aim);
    }
    StartPoseRoutine(m_Aim);
    AdjustRecoilValues(m_Aim);
    if (engine::SceneObject* camera = m_RayShooter.Get()) {
        // Drops any offset that recoil left on the camera.
        camera->GetTransform().SetLocalPosition(m_DefaultCameraPos);
    }
}

void Arms::ReloadWeapon() {
    // Ends any roll tween first, since it would turn the same transform as the reload routine.
    BackToDefaultRotation();
    StopRoutine(m_ReloadRoutine);
    // Remembered so that ReloadEnds can tell whether the same weapon is still in hand.
    m_ReloadedWeapon = m_EquippedWeapon;
    if (GetSceneObject().ActiveInHierarchy()) {
        m_ReloadActive = true;
        m_ReloadRoutine = StartRoutine(ReloadRoutine());
    }
}

// Lowers the rig for 0.25 s, waits 0.4 s, plays the equip sound, waits again and raises the rig
// for 0.25 s. That is about 1.4 s in all, or 1.65 s for sniper rifles and MG.
engine::Routine Arms::ReloadRoutine() {
    if (Gun* gun = m_Gun.Get()) {
        gun->StopParticleSystems();
    }
    PlayClip(m_Gun.Get(), "reload_mag_out");
    engine::Transform& rig = GetTransform();
    const Quat low = m_DefaultArmRotation * engine::QuatFromEuler(m_ReloadArmRotation);
    const auto pose = [&](float t) {
        // Reaches 1 at t 0.25, the end of the lowering loop; t 0.125 is halfway.
        const float f = Clamp01(4.0f * t);
        rig.SetLocalPosition(glm::mix(m_DefaultArmPosition, m_ReloadArmPosition, f));
        rig.SetLocalRotation(glm::slerp(m_DefaultArmRotation, low, f));
    };
    float t = 0.0f;
    while (t < 0.25f) {
        pose(t);
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(0.4f);
    const Weapon* reloaded = m_ReloadedWeapon.Get();
    // A weapon destroyed during the wait falls back to the handgun sound and timing.
    const WeaponClassGroup group = reloaded != nullptr ? reloaded->WeaponClassGroup() : WeaponClassGroup::HANDGUN;
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayWeaponEquipAudio(group);
    }
    const bool slow = group == WeaponClassGroup::SNIPER_RIFLE || group == WeaponClassGroup::MG;
    co_await engine::WaitForSeconds(slow ? 0.75f : 0.5f);
    // Runs t back from where the lowering stopped, so the same function plays the movement in
    // reverse.
    while (t >= 0.0f) {
        pose(t);
        t -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The last posed t is usually a little above 0, so the exact rest pose is set here.
    rig.SetLocalPosition(m_DefaultArmPosition);
    rig.SetLocalRotation(m_DefaultArmRotation);
    // Cleared before ReloadEnds, so the callback already finds the reload over.
    m_ReloadActive = false;
    ReloadEnds();
}

// The bolt sound does not depend on the weapon; the callback runs only if the reloaded weapon is
// still equipped.
void Arms::ReloadEnds() {
    PlayClip(m_Gun.Get(), "reload_bolt");
    // An expired handle resolves to nullptr, so a weapon let go during the reload never matches.
    if (m_EquippedWeapon.Get() != nullptr && m_EquippedWeapon == m_ReloadedWeapon && m_ReloadEndCallback) {
        m_ReloadEndCallback();
    }
}

void Arms::WeaponFired(Weapon& weapon) {
    if (Gun* gun = m_Gun.Get()) {
        gun->GunFired(weapon);
    }
    SimulateRecoil();
}

void Arms::FiringStarts() {
    BackToDefaultRotation();
    if (Gun* gun = m_Gun.Get()) {
        gun->PlayParticleSystems();
    }
}

void Arms::FiringEnds() {
    if (Gun* gun = m_Gun.Get()) {
        gun->StopParticleSystems();
    }
}

// The tween is killed first, or it would go on to overwrite the levelled roll. Pitch and yaw are
// kept. Clearing the sign and the moving flag lets the next input start a fresh roll.
void Arms::BackToDefaultRotation() {
    engine::Transform& rig = GetTransform();
    engine::Tween::Kill(rig);
    const Vec3 euler = rig.LocalEulerAngles();
    rig.SetLocalEulerAngles(Vec3(euler.x, euler.y, 0.0f));
    lastInputSign = 0;
    IsMovingHorizontally = false;
}

void Arms::TweenRoll(float roll) {
    engine::Transform& rig = GetTransform();
    engine::Tween::Kill(rig);
    const Vec3 euler = rig.LocalEulerAngles();
    // Tagging the tween with the rig is what lets Kill find it, so at most one roll runs at a
    // time.
    engine::Tween::LocalRotate(rig, Vec3(euler.x, euler.y, roll), targetRotationAnimationDuration).SetTarget(rig);
}

// Starts a tween only when the direction changes. Inputs of 0.3, 0.5, -0.2 and 0 give a left roll,
// nothing, a right roll and a return to idle. While MoveArms holds the roll, turning is ignored.
void Arms::RotateArms(float value) {
    const Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr || weapon->Firing() || weapon->Reloading() || weapon->Aiming() || IsMovingHorizontally) {
        return;
    }
    const bool still = std::abs(value) < 1e-5f;
    if (still) {
        if (lastInputSign != 0) {
            lastInputSign = 0;
            TweenRoll(targetIdleRotation);
        }
        return;
    }
    const int sign = value > 0.0f ? 1 : -1;
    if (sign == lastInputSign) {
        return;
    }
    lastInputSign = sign;
    TweenRoll(value > 0.0f ? targetLeftRotation : targetRightRotation);
}

// Rolls to the opposite side from RotateArms for the same sign, and shares lastInputSign with it.
void Arms::MoveArms(float value) {
    const Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr || weapon->Firing() || weapon->Reloading() || weapon->Aiming()) {
        return;
    }
    const bool still = std::abs(value) < 1e-5f;
    // Only a roll begun by moving is ended here; without the flag, a still input leaves a turning
    // roll to RotateArms.
    if (IsMovingHorizontally && still && lastInputSign != 0) {
        lastInputSign = 0;
        IsMovingHorizontally = false;
        TweenRoll(targetIdleRotation);
        return;
    }
    const int sign = value > 0.0f ? 1 : -1;
    if (still || sign == lastInputSign) {
        return;
    }
    lastInputSign = sign;
    IsMovingHorizontally = true;
    TweenRoll(value > 0.0f ? targetRightRotation : targetLeftRotation);
}

// Loads the rates and limits for the hip or the aimed hold, and clears the accumulated recoil so
// none carries over from the other set.
void Arms::AdjustRecoilValues(bool isAiming) {
    const Weapon* equipped = m_EquippedWeapon.Get();
    if (equipped == nullptr) {
        m_RecoilValues = Vec3(0.0f);
        return;
    }
    const Weapon& weapon = *equipped;
    m_RecoilRates = isAiming ? weapon.AimWeaponRecoilRates() : weapon.WeaponRecoilRates();
    const Vec3 decay = isAiming ? weapon.AimWeaponRecoilDecayRates() : weapon.WeaponRecoilDecayRates();
    // Every axis needs a decay rate; a zero would make the accumulator never settle.
    const auto safe = [](float rate) { return std::abs(rate) > 1e-6f ? rate : 1.0f; };
    // The decay speed is the recoil rate divided by the weapon's decay rate: 6 over 3 gives 2.
    m_RecoilDecayRates = Vec3(m_RecoilRates.x / safe(decay.x), m_RecoilRates.y / safe(decay.y), m_RecoilRates.z / safe(decay.z));
    m_MinRecoilValues = isAiming ? weapon.AimWeaponRecoilMin() : weapon.WeaponRecoilMin();
    m_MaxRecoilValues = isAiming ? weapon.AimWeaponRecoilMax() : weapon.WeaponRecoilMax();
    m_RecoilValues = Vec3(0.0f);
}

// Only adds to the accumulated recoil; the camera moves when UpdateRecoil next runs.
void Arms::SimulateRecoil() {
    m_Fired = true;
    const Weapon* weapon = m_EquippedWeapon.Get();
    if (weapon == nullptr) {
        return;
    }
    m_RecoilValues = WeaponRecoilBase::For(weapon->WeaponRecoil()).Recoil(m_RecoilRates, m_RecoilValues).values;
}

// The first update after a shot restores the weapon's decay speeds. Once m_FireDecayTime passes
// without another shot, the speed becomes a fifth of what is left, fixed at that moment: a
// remaining 10 decays at 2 per second times the multiplier.
void Arms::UpdateRecoil(float dt) {
    const float k = m_RecoilDecayMultiplier;
    if (m_Fired) {
        m_Fired = false;
        m_LastFireTime = 0.0f;
        stop = false;
        decayer = m_RecoilDecayRates;
    } else if (!stop) {
        m_LastFireTime += dt;
        if (m_LastFireTime >= m_FireDecayTime) {
            stop = true;
            decayer = glm::abs(m_RecoilValues) / 5.0f;
        }
    }
    Vec3& r = m_RecoilValues;
    if (r.x > 0.0f) {
        r.x -= decayer.x * dt * k;
    } else if (r.x < 0.0f) {
        r.x += decayer.x * dt * k;
    }
    // Stops x from swinging about zero: with a decay speed of 2, a value of 1.5 becomes 0.
    if (std::abs(r.x) <= decayer.x) {
        r.x = 0.0f;
    }
    // Unlike x, these two move one way whatever their sign, y down and z up, until the clamp below
    // holds them at the weapon's limits.
    r.y -= decayer.y * dt * k;
    r.z += decayer.z * dt * k;
    r = glm::clamp(r, m_MinRecoilValues, m_MaxRecoilValues);
    if (const Weapon* weapon = m_EquippedWeapon.Get(); weapon != nullptr && m_Pattern) {
        if (engine::SceneObject* camera = m_RayShooter.Get()) {
            // Runs on every update, not just after shots, so the camera follows the recoil as it
            // decays. The pattern also gets the camera's rest pose.
            m_Pattern->ApplyPattern(m_Gun.Get(), camera->GetTransform(), r, m_DefaultCameraPos, m_DefaultCameraRot,
                                    weapon->Aiming(), weapon->ConsecutiveBulletCount(), m_RotateX,
                                    m_RotateY, dt);
        }
    }
}

void Arms::OnFrame() {
    // A pause freezes the recoil where it is, along with its timer.
    if (IsPlayPaused()) {
        return;
    }
    UpdateRecoil(engine::Time::DeltaTime());
}

} // namespace bulwark
