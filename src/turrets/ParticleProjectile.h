#pragma once

#include "turrets/ProjectileBase.h"
#include "turrets/TurretEnums.h"

#include <vector>

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

namespace bulwark {

/// A particle bolt: one burst shot from the muzzle at the target's aim centre, fast enough to get
/// there as the hit lands. The hit itself is certain: 0.1 s after the shot the target takes the
/// damage wherever it went (a dead target ignores it). Pooled per `ProjectileParticleType`, each
/// kind with its own look (`ParticleEffects/Projectiles/<type>.json`; the first emitter is the
/// bolt, any others play at the muzzle).
class ParticleProjectile final : public ProjectileBase {
public:
    /// Game time from the shot to the hit, seconds.
    static constexpr float HIT_DELAY = 0.1f;
    /// The bolt's start speed is this many times the distance to the target, per second.
    static constexpr float SPEED_PER_DISTANCE = 6.0f;

    /// A pool member of `type` under `container` (nullptr: a root object), active as created.
    static ParticleProjectile& Create(ProjectileParticleType type, engine::SceneObject* container);
    /// Reads the look of every kind now (start-up).
    static void LoadEffects();

    [[nodiscard]] ProjectileParticleType ProjectileType() const noexcept { return m_ProjectileType; }
    /// The emitter that flies (its start speed is set per shot).
    [[nodiscard]] engine::ParticleEmitter* Emitter() const { return m_ParticleProjectile.Get(); }

protected:
    engine::Routine AttackRoutine(engine::Handle<Mob> attackTarget) override;

private:
    void PlayEffect(float distance);
    void StopEffect();

    std::vector<engine::Handle<engine::ParticleEmitter>> m_ParticleSystem;
    engine::Handle<engine::ParticleEmitter> m_ParticleProjectile;
    ProjectileParticleType m_ProjectileType = ProjectileParticleType::SMALL_AUTOMATIC_GUN_V1;
};

} // namespace bulwark
