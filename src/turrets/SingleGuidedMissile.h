#pragma once

#include "turrets/ProjectileBase.h"

#include <vector>

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

namespace bulwark {

/// A missile that homes on its target at its model's top speed and explodes on arrival. When the
/// target dies or goes, it flies on to where it saw the target last and explodes there. The target
/// takes the shot's damage, the zombies around the blast the splash (ProjectileModel).
class SingleGuidedMissile final : public ProjectileBase {
public:
    /// Closer than this to its goal, world units, the missile explodes.
    static constexpr float ARRIVAL_DISTANCE = 1.0f;

    /// A pool member under `container` (nullptr: a root object) with its body (the turret model
    /// "Projectiles/Missile") and its exhaust trail, active as created.
    static SingleGuidedMissile& Create(engine::SceneObject* container);
    /// Reads the exhaust trail's look now (start-up).
    static void LoadEffects();

    /// Where the missile flies when the target is gone: the target's aim centre when last seen.
    [[nodiscard]] engine::Vec3 LastSeenPosition() const noexcept { return m_LastSeenPosition; }

protected:
    engine::Routine AttackRoutine(engine::Handle<Mob> attackTarget) override;

private:
    /// Faces `goal` and moves toward it by `step`, never past it (a long frame cannot make the
    /// missile circle its goal).
    void FlyToward(engine::Vec3 goal, float step);

    engine::Vec3 m_LastSeenPosition{0.0f};
    std::vector<engine::Handle<engine::ParticleEmitter>> m_Exhaust;
};

} // namespace bulwark
