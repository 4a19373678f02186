#pragma once

#include "core/EventSubscription.h"
#include "enemies/BossData.h"
#include "enemies/Mob.h"
#include "enemies/ZombieHitInfo.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace bulwark {

class TraceWriter;

/// The enemy of a boss stage. Created by the boss game mode (not pooled), it walks to its target
/// point and strikes the base there with a random attack per blow, each with its own damage
/// multiplier. Hits take a simpler rule than a zombie's: no penetration, no limbs, and a hit
/// reaction on head hits only.
///
/// Needs on its object what every Mob needs, with the boss controller.
class Boss : public Mob {
public:
    Boss();

    // ---- designer data ------------------------------------------------------------------------
    float m_HitReactionAnimationInterval = 2.0f;
    std::vector<engine::AudioClipPtr> footstepSounds;
    // m_HitColliders (Mob): each with a ZombiePart whose m_OwnerBoss is this boss.

    /// Creates the boss of template `templateName` (see EnemyModels) at `start`'s position and rotation,
    /// with a new BossData of the record `infoName` ("Brute" or "Bosses/Brute"), and initialises it toward `target` with
    /// AgentType DEFAULT. Its navigation agent stays disabled until "WAVE_ENTRANCE_FINISH_FADEIN_STARTED".
    /// Returns the boss's object, or an empty handle (with an error in the log) when the record
    /// cannot be read. The caller owns the object (destroy it when the wave is over).
    static engine::Handle<engine::SceneObject> Create(std::string_view templateName, std::string_view infoName,
                                                      engine::Transform& start, engine::Transform& target);

    /// Starts the fight toward `targetPoint`; called once by the boss game mode after creating it.
    virtual void Initialize(BossData data, engine::Transform& targetPoint, AgentType agentType);
    std::pair<bool, std::int32_t> TakeDamage(ZombieHitInfo hitInfo) override;

    // Callbacks of the animation clips.
    void PerformDamage();
    void PlayFootstepSound();

    [[nodiscard]] const BossData& Data() const noexcept { return m_Data; }

    void WriteTrace(TraceWriter& writer) const override;

protected:
    [[nodiscard]] const MobInfoBase& Info() const override { return m_Data.data; }
    [[nodiscard]] std::int32_t Health() const override { return m_Data.Health; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    void EntranceFinishFadeInStarted(engine::Transform& introduced);
    void Die();

    BossData m_Data;
    EventSubscription m_EntranceSubscription;

    static inline std::int64_t s_NextId = 0;
};

} // namespace bulwark
