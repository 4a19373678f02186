#pragma once

#include "core/WeaponEnums.h"

#include "engine/math/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

class Gun;
class RecoilPatternBase;
class Weapon;

/// The bones of one arm, in order: upper arm, forearm, hand, then three segments of each finger.
enum class ArmPart : int {
    UPPER_ARM = 0,
    FOREARM = 1,
    HAND = 2,
    THUMB_1 = 3, THUMB_2 = 4, THUMB_3 = 5,
    INDEX_1 = 6, INDEX_2 = 7, INDEX_3 = 8,
    MIDDLE_1 = 9, MIDDLE_2 = 10, MIDDLE_3 = 11,
    RING_1 = 12, RING_2 = 13, RING_3 = 14,
    PINKY_1 = 15, PINKY_2 = 16, PINKY_3 = 17,
    COUNT = 18,
};
inline constexpr int ARM_BONE_COUNT = static_cast<int>(ArmPart::COUNT);

/// The arms rig in view: follows the equipped weapon, moves the 18 bones of each arm and the gun
/// between the hip and aiming poses, sways when the view turns or the character walks, plays the
/// reload dip, and owns the recoil accumulator that the weapon's recoil kind and pattern drive.
class Arms final : public engine::Component {
public:
    /// A bone's placement in the rig: position and Euler angles (degrees).
    struct BonePose {
        engine::Vec3 position{0.0f};
        engine::Vec3 rotation{0.0f};
        float length = 0.05f; ///< the bone's visible length along its forward axis
    };
    using ArmPose = std::array<BonePose, ARM_BONE_COUNT>;

    /// The arms that last started.
    [[nodiscard]] static Arms* Instance() noexcept { return s_Instance.Get(); }

    /// The bones of a hand holding a gun placed at `gunPosition`/`gunRotation` in the rig: the
    /// right hand on the grip, the left on the fore-end (`reach` forward of the grip).
    [[nodiscard]] static ArmPose HoldingPose(bool left, engine::Vec3 gunPosition, engine::Vec3 gunRotation, float reach);

    void EquipNewWeapon(Weapon* weapon);
    void ChangeAttachment(WeaponAttachmentType type, int newId);
    void ToggleAim();
    void ReloadWeapon();
    void WeaponFired(Weapon& weapon);
    void FiringStarts();
    void FiringEnds();
    /// This frame's heading change (degrees): the turning sway.
    void RotateArms(float value);
    /// This frame's sideways walk (input × frame time): the walking sway.
    void MoveArms(float value);
    void ReloadEnds();

    /// Loads the hip or aim recoil values of the weapon and clears the accumulator.
    void AdjustRecoilValues(bool isAiming);
    /// One shot's kick through the weapon's recoil kind.
    void SimulateRecoil();
    /// The frame step of the accumulator (decay, clamp, pattern); `dt` seconds of game time.
    void UpdateRecoil(float dt);

    [[nodiscard]] Weapon* EquippedWeapon() const noexcept { return m_EquippedWeapon.Get(); }
    [[nodiscard]] bool IsAimed() const noexcept { return m_Aim; }
    [[nodiscard]] bool IsReloadRunning() const noexcept { return m_ReloadActive; }
    [[nodiscard]] engine::Vec3 RecoilValues() const noexcept { return m_RecoilValues; }

    float m_ArmMoveSpeed = 5.0f;
    std::array<engine::Handle<engine::SceneObject>, ARM_BONE_COUNT> m_LeftArmTransformations;
    std::array<engine::Handle<engine::SceneObject>, ARM_BONE_COUNT> m_RightArmsTransformations;
    engine::Handle<engine::SceneObject> m_GunTransform;
    engine::Handle<Gun> m_Gun;
    /// The view camera's object: its transform moves with the recoil.
    engine::Handle<engine::SceneObject> m_RayShooter;
    engine::Handle<engine::SceneObject> m_TargetAim;
    float targetLeftRotation = -7.0f;
    float targetRightRotation = 7.0f;
    float targetIdleRotation = 0.0f;
    float targetRotationAnimationDuration = 1.0f;
    engine::Vec3 m_ReloadArmRotation{35.0f, 0.0f, 0.0f};

    // Recoil accumulator.
    engine::Vec3 m_RecoilValues{0.0f};
    engine::Vec3 m_RecoilRates{0.0f};
    engine::Vec3 m_RecoilDecayRates{0.0f};
    engine::Vec3 m_MinRecoilValues{0.0f};
    engine::Vec3 m_MaxRecoilValues{0.0f};
    float m_RecoilDecayMultiplier = 50.0f;
    float m_FireDecayTime = 0.2f;
    float m_LastFireTime = 0.0f;
    bool m_Fired = false;
    bool stop = false;
    engine::Vec3 decayer{0.0f};

    /// Called when a reload animation ends on the weapon it started with.
    std::function<void()> m_ReloadEndCallback;
    /// Add degrees to the character's pitch and heading (the recoil's view climb).
    std::function<void(float)> m_RotateX;
    std::function<void(float)> m_RotateY;

    Arms();
    ~Arms() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine ChangeTransforRoutine(bool isAiming);
    engine::Routine ReloadRoutine();
    void StartPoseRoutine(bool isAiming);
    void BackToDefaultRotation();
    void TweenRoll(float roll);
    void ApplyBoneLengths(const ArmPose& left, const ArmPose& right);
    void PoseTargets(bool isAiming, ArmPose& left, ArmPose& right, engine::Vec3& gunPosition,
                     engine::Vec3& gunRotation) const;
    [[nodiscard]] bool IsPlayPaused() const;

    engine::Handle<Weapon> m_EquippedWeapon;
    engine::Handle<Weapon> m_ReloadedWeapon;
    std::unique_ptr<RecoilPatternBase> m_Pattern;
    bool m_Aim = false;
    engine::Vec3 m_DefaultArmPosition{0.0f};
    engine::Quat m_DefaultArmRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 m_DefaultCameraPos{0.0f};
    engine::Quat m_DefaultCameraRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 m_ReloadArmPosition{0.0f};
    engine::RoutineHandle m_ReloadRoutine;
    bool IsMovingHorizontally = false;
    int lastInputSign = 0;
    bool m_DefaultsTaken = false;
    bool m_ReloadActive = false;

    static inline engine::Handle<Arms> s_Instance;
};

} // namespace bulwark
