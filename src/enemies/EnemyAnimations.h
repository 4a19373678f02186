#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AnimatorController;
}

namespace bulwark {

/// The posed bones of the enemy skeleton, as paths below the object that carries the Animator.
/// The limb pivots that are hidden when lost ("Head", "LeftArm", "RightArm") sit between these and
/// are never posed, so a lost limb stays hidden whatever plays.
struct EnemySkeleton {
    static constexpr std::string_view HIPS = "Hips";
    static constexpr std::string_view SPINE = "Hips/Spine";
    static constexpr std::string_view NECK = "Hips/Spine/Neck";
    static constexpr std::string_view LEFT_SHOULDER = "Hips/Spine/LeftShoulder";
    static constexpr std::string_view RIGHT_SHOULDER = "Hips/Spine/RightShoulder";
    static constexpr std::string_view LEFT_FOREARM = "Hips/Spine/LeftShoulder/LeftArm/LeftForearm";
    static constexpr std::string_view RIGHT_FOREARM = "Hips/Spine/RightShoulder/RightArm/RightForearm";
    static constexpr std::string_view LEFT_HIP = "Hips/LeftHip";
    static constexpr std::string_view RIGHT_HIP = "Hips/RightHip";
    static constexpr std::string_view LEFT_KNEE = "Hips/LeftHip/LeftKnee";
    static constexpr std::string_view RIGHT_KNEE = "Hips/RightHip/RightKnee";

    /// Height of the hips above the feet at rest, world units, for a skeleton of scale 1.
    static constexpr float HIPS_HEIGHT = 0.95f;
};

/// The animation controller every zombie shares: the parameters of the zombie animator, six walks
/// (four slow, two fast) and a run, six attacks (two with the left arm), head and body hit
/// reactions, and the dying variants per body part (4 head, 2 lower body, 3 upper body, 3 per arm,
/// 2 leg). The clips call the zombie's callbacks by name. They are the data files of
/// `Resources/Animations/Zombie/` (see `EnemyClip`), read on first use; bad data throws a `ResourceError`.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> ZombieAnimatorController();

/// The controller of a boss skeleton of `scale` (heavier walk with footsteps, three attacks chosen by
/// "AttackType", a head hit reaction, a fall, and the entrance states "Enter", "RotateRight", "Taunt"),
/// its clips read from `Resources/Animations/Boss/`.
[[nodiscard]] std::shared_ptr<const engine::AnimatorController> BossAnimatorController(float scale);

} // namespace bulwark
