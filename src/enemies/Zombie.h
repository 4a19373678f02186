#pragma once

#include "enemies/Mob.h"
#include "enemies/ZombieData.h"
#include "enemies/ZombieHitInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace bulwark {

class TraceWriter;

/// An ordinary enemy. Lives in the zombie pool; the spawning code places and activates one and calls
/// Init. It walks with its navigation agent to a target point and then attacks the base, chases a
/// moving target or reports the end of its walk (its AgentType). Every hit ends in TakeDamage.
///
/// Needs on its object what every Mob needs (with the zombie controller); its body collider (layer
/// "ZombieCharacter") sits there too.
class Zombie final : public Mob {
public:
    using ZombieHitInfo = bulwark::ZombieHitInfo;

    /// Distance to its point at which a wandering zombie's walk is over, world units.
    static constexpr float WANDER_REACHED_DISTANCE = 0.1f;
    /// Speed and playback factor while slowed.
    static constexpr float SLOW_MULTIPLIER = 0.45f;
    /// The attack a zombie switches to when it loses an arm, by AttackType.
    static constexpr std::array<AttackType, 6> attackTransitionMap = {
        AttackType::ATTACKING1,     AttackType::ATTACKINGLEFT5, AttackType::ATTACKINGLEFT6,
        AttackType::ATTACKINGLEFT6, AttackType::ATTACKING2,     AttackType::ATTACKING3,
    };

    Zombie();
    ~Zombie() override;

    // ---- designer data (set on the template) -------------------------------------------------
    /// The visual models; exactly one is active at a time.
    std::vector<engine::Handle<engine::SceneObject>> m_AvailableZombieModels;
    /// The model shown now.
    engine::Handle<engine::SceneObject> m_CurrentZombieModel;
    /// Least time between two hit reactions, seconds.
    float m_HitReactionAnimationInterval = 1.2f;
    /// The limbs hidden (scaled to zero) when lost. They must not be posed by the animator.
    engine::Handle<engine::SceneObject> m_RightArmTransform;
    engine::Handle<engine::SceneObject> m_LeftArmTransform;
    engine::Handle<engine::SceneObject> m_HeadTransform;
    /// Share of maxHealth each arm, and the head, can take before it is lost.
    float m_ArmHealthPercentage = 0.3f;
    float m_HeadHealthPercentage = 0.6f;
    /// Seconds a slow-down lasts after the last call of Slow.
    float m_HitSlowDuration = 0.5f;
    std::vector<engine::AudioClipPtr> m_GeneralZombieSounds;
    std::vector<engine::AudioClipPtr> m_ZombieAttackSounds;
    /// A zombie placed by hand with `test` set starts by itself toward m_TestTargetTransform.
    bool test = false;
    std::optional<ZombieInfo> info;
    engine::Handle<engine::SceneObject> m_TestTargetTransform;

    // ---- interface ----------------------------------------------------------------------------
    /// (Re)starts the zombie toward `targetPoint` with AgentType DEFAULT.
    void Init(ZombieData data, engine::Transform& targetPoint);
    /// (Re)starts the zombie; the caller has placed and activated it.
    void Init(ZombieData data, engine::Transform& targetPoint, AgentType agentType);
    std::pair<bool, std::int32_t> TakeDamage(ZombieHitInfo hitInfo) override;
    /// The mission manager's answer to a border pass the base survived: back to the pool at once.
    void PassedBorder();

    // Callbacks of the animation clips (registered by name on the animator).
    void PerformDamage();
    void PlayRandomAttackSound();
    void PlayRandomGeneralSound();
    void EnableMove();
    void DisableMove();
    void ReduceSpeed();
    void ReduceSpeedThrice();
    void Slow();

    // ---- queries ------------------------------------------------------------------------------
    [[nodiscard]] const ZombieData& Data() const noexcept { return m_Data; }
    [[nodiscard]] bool IsSlowed() const noexcept { return m_IsSlowed; }
    [[nodiscard]] float RightArmHealth() const noexcept { return m_RightArmHealth; }
    [[nodiscard]] float LeftArmHealth() const noexcept { return m_LeftArmHealth; }
    [[nodiscard]] float HeadHealth() const noexcept { return m_HeadHealth; }
    [[nodiscard]] engine::SceneObject* Target() const noexcept { return m_Target.Get(); }

    void WriteTrace(TraceWriter& writer) const override;

protected:
    [[nodiscard]] const MobInfoBase& Info() const override { return m_Data.data; }
    [[nodiscard]] std::int32_t Health() const override { return m_Data.Health; }
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Routine WanderRoutine(engine::Handle<engine::SceneObject> target);
    void Die(BodyPart hitPart);
    void LoseArm(engine::SceneObject* arm, bool rightArm, const engine::Vec3& hitPoint);
    void SetAgentSpeed(float speed);
    [[nodiscard]] float AgentSpeed() const;
    void SetAttackType(std::int32_t attackType);
    static void ScaleLimb(engine::SceneObject* limb, float scale);

    ZombieData m_Data;
    float m_RightArmHealth = 0.0f;
    float m_LeftArmHealth = 0.0f;
    float m_HeadHealth = 0.0f;
    bool m_IsSlowed = false;
    float m_ModifiedSpeedMultiplier = 1.0f;
    double m_MovementNormalizeTime = 0.0;

    static inline std::int64_t s_NextId = 0;
};

} // namespace bulwark
