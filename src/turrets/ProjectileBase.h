#pragma once

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

namespace bulwark {

class Mob;
struct ProjectileModel;

/// The base of the pooled projectiles. A fire model takes a free one from its pool, places it at the
/// muzzle, activates it, sets `damage` and calls `Init`; the projectile flies its attack routine,
/// plays its impact and deactivates itself, which hands it back to the pool.
class ProjectileBase : public engine::Component {
public:
    /// Game time from the impact to the deactivation, seconds.
    static constexpr float DEACTIVATE_DELAY = 0.1f;

    /// Damage of the shot (set by the fire model).
    std::int32_t damage = 0;
    /// The flight and impact data (set by Init).
    const ProjectileModel* data = nullptr;
    /// The enemy flown at; resolves to nothing once it is destroyed.
    engine::Handle<Mob> target;

    /// Stores both and starts the attack routine.
    void Init(const ProjectileModel& projectileModel, Mob& targetMob);
    /// Deactivates the scene object: back to the pool.
    void Deactivate();
    /// Plays the impact at `impactPoint`: a pooled hit effect turned like the projectile, with a
    /// random clip of `impactClips` and the effect `particleIndex`.
    void ExplodeAtPoint(engine::Vec3 impactPoint) const;

protected:
    /// The flight, from launch to deactivation.
    virtual engine::Routine AttackRoutine(engine::Handle<Mob> attackTarget) = 0;

    /// The blast's damage: `directHit` (when alive) takes the whole `damage`, every other living
    /// zombie whose body overlaps `explosionRadius` around `center` takes `splashDamageFactor` of it.
    void DealExplosionDamage(engine::Vec3 center, Mob* directHit) const;
    /// Waits DEACTIVATE_DELAY of game time, then deactivates.
    engine::Routine DeactivateLater();

    /// Reads the look `Resources/ParticleEffects/Projectiles/<name>.json` now (start-up); bad data
    /// throws a `ResourceError` naming file and field.
    static void LoadEffect(std::string_view name);
    /// Adds the emitters of the look `name` to `object`, disabled; returns them in file order.
    static std::vector<engine::Handle<engine::ParticleEmitter>> AddEffect(engine::SceneObject& object,
                                                                          std::string_view name);

    /// Plays (enabled, from the start) or stops every emitter of a look added by `AddEffect`.
    static void SetEffectPlaying(const std::vector<engine::Handle<engine::ParticleEmitter>>& emitters, bool playing);

    /// A uniformly random point inside the unit sphere / the unit disc (x, y).
    [[nodiscard]] static engine::Vec3 RandomInsideUnitSphere();
    [[nodiscard]] static engine::Vec2 RandomInsideUnitCircle();
};

} // namespace bulwark
