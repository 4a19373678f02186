#pragma once

#include "enemies/MobInfoBase.h"
#include "enemies/ZombieHitInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class NavAgent;
} // namespace engine

namespace bulwark {

class TraceWriter;

/// The base of every enemy (Zombie, Boss): what shooters, turrets and health bars see of it, and the
/// walking, hit and death machinery both kinds share.
///
/// Needs on its object: an Animator (the enemy's controller), a NavAgent and an AudioSource.
class Mob : public engine::Component {
public:
    /// Seconds to turn to the target point's heading on arrival.
    static constexpr float ROTATE_DURATION = 0.5f;
    /// Pause between destination updates while chasing, seconds of game time.
    static constexpr float FOLLOW_INTERVAL = 0.5f;
    /// Distance to the target point at which an enemy stops and attacks, world units.
    static constexpr float TARGET_REACHED_DISTANCE = 1.0f;
    /// Seconds of game time a dead enemy lies before its object is deactivated.
    static constexpr float CORPSE_DURATION = 3.0f;

    /// The point turrets and guided missiles aim at (designer reference into the model).
    engine::Handle<engine::SceneObject> m_ZombieAimCenter;
    /// Hits at or below its world height are leg hits; above it, upper-body hits.
    engine::Handle<engine::SceneObject> m_ZombieLegChestConvergencePoint;
    /// The frame in which a hit point decides lower body, upper body or an arm.
    engine::Handle<engine::SceneObject> m_ZombieUpperBody;
    /// The hit colliders (layer "Zombie", each with a ZombiePart that names this enemy); enabled while
    /// alive.
    std::vector<engine::Handle<engine::Collider>> m_HitColliders;

    /// The aim transform, or nullptr when the model has none.
    [[nodiscard]] engine::Transform* ZombieAimTransform() const;
    /// World position of the aim point (the enemy's own position without one).
    [[nodiscard]] engine::Vec3 ZombieAimCenter() const;

    [[nodiscard]] std::int32_t MaxHealth() const { return Info().maxHealth; }
    [[nodiscard]] bulwark::HealthBarColor HealthBarColor() const { return Info().healthBarColor; }
    [[nodiscard]] bool IsAlive() const { return Health() > 0; }
    [[nodiscard]] float ZombieHeight() const { return Info().zombieHeight; }
    [[nodiscard]] std::int32_t KillReward() const { return Info().killReward; }
    [[nodiscard]] std::int32_t Damage() const { return Info().damage; }
    /// Applies a hit. Returns (true only for the hit that ended the enemy's life, damage dealt after
    /// every reduction; 0 when the hit was ignored).
    virtual std::pair<bool, std::int32_t> TakeDamage(ZombieHitInfo hitInfo) = 0;
    /// Health / maximum health: 1 unhurt, 0 dead, below 0 after overkill (not clamped).
    [[nodiscard]] float RemainingHealthPercentage() const;

    /// Trace form of this enemy: {"Zombie": id} or {"Boss": id}.
    virtual void WriteTrace(TraceWriter& writer) const = 0;

    /// Animation callback at the end of a hit reaction: a living enemy walks on.
    void HitReactionComplete();

    [[nodiscard]] bool IsDying() const noexcept { return m_IsDying; }
    /// Stable for the run: each kind numbers its enemies in creation order from 1.
    [[nodiscard]] std::int64_t Id() const noexcept { return m_Id; }
    [[nodiscard]] engine::NavAgent* Agent() const noexcept;
    [[nodiscard]] engine::Animator* GetAnimator() const noexcept;

protected:
    explicit Mob(std::int64_t id) : m_Id(id) {}

    /// The type record of the current life, and the health left of it (the kind's own record).
    [[nodiscard]] virtual const MobInfoBase& Info() const = 0;
    [[nodiscard]] virtual std::int32_t Health() const = 0;

    /// Finds the animator, navigation agent and audio source and registers the animation callback
    /// "HitReactionComplete"; a subclass calls it first.
    void OnCreate() override;

    /// A fresh start toward `targetPoint`: not dying, "IsDying", "IsAttacking" and "IsRunning"
    /// false, and the next hit may react at once.
    void ResetState(engine::Transform& targetPoint);
    void SetHitCollidersEnabled(bool enabled);
    void StopAgent();
    /// Plays a uniformly drawn clip of `clips` once; nothing for an empty list.
    void PlayRandomClip(const std::vector<engine::AudioClipPtr>& clips);

    /// True when `hitPoint` lies above the leg line (every hit does without one).
    [[nodiscard]] bool IsAboveLegs(const engine::Vec3& hitPoint) const;
    /// The part an upper-body hit lands on, from the hit point in the upper-body frame: below its
    /// origin the lower body, beside the middle strip an arm, else the upper body.
    [[nodiscard]] BodyPart UpperBodyHitPart(const engine::Vec3& hitPoint) const;
    /// Settles a hit's damage after the reductions: no less than 0, written back into `hitInfo`,
    /// taken off `health`; marks the enemy dying at 0 or below and raises "ZOMBIE_DAMAGED" and
    /// "ZOMBIE_HIT". Returns the damage dealt.
    std::int32_t ApplyDamage(ZombieHitInfo& hitInfo, std::int32_t damage, std::int32_t& health);
    /// Stops the walk and plays the hit reaction ("HitBodyPart" = `hitBodyPart`) unless one played
    /// less than `interval` seconds of game time ago.
    void PlayHitReaction(int hitBodyPart, float interval);

    /// First steps of a death: hit colliders off, the target routine ended, the agent stopped.
    void StopForDeath();
    /// Last steps of a death: a turn still running never completes, and the body leaves
    /// CORPSE_DURATION later.
    void RemoveCorpseLater();

    /// Ends once the enemy stands within `distance` of `target` (horizontally) or `target` is gone;
    /// looks at once, then once a frame.
    engine::Routine WaitUntilWithin(engine::Handle<engine::SceneObject> target, float distance);
    /// Walks until within TARGET_REACHED_DISTANCE of `target`, then turns to its heading and attacks.
    engine::Routine TargetReachedRoutine(engine::Handle<engine::SceneObject> target);
    /// Chases `target` (on the enemy's own height) every FOLLOW_INTERVAL while it exists.
    engine::Routine FollowRoutine(engine::Handle<engine::SceneObject> target);
    void StartAttacking();

    engine::Handle<engine::SceneObject> m_Target;
    bool m_IsDying = false;
    double m_NextHitTime = 0.0;
    engine::RoutineHandle m_TargetRoutine;

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::NavAgent> m_Agent;
    engine::Handle<engine::AudioSource> m_AudioSource;

private:
    [[nodiscard]] float HorizontalDistanceTo(const engine::SceneObject& point) const;
    engine::Routine CorpseRoutine();

    engine::WaitForSeconds m_FollowWait{FOLLOW_INTERVAL};
    std::int64_t m_Id;
};

void WriteTraceValue(TraceWriter& writer, const Mob& mob);

} // namespace bulwark
