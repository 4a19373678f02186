#pragma once

#include "turrets/ProjectileBase.h"

#include <vector>

namespace engine {
class ParticleEmitter;
} // namespace engine

namespace bulwark {

class Swarm;

/// One missile of a swarm: it climbs to an apex above the midpoint between itself and a point on the
/// ground near its target, then dives onto that point, steering like a flock with its neighbours in
/// the swarm (alignment, separation, cohesion). Its blast hits the zombies around that point with
/// the swarm's damage (ProjectileModel).
class SwarmGuidedMissile final : public ProjectileBase {
public:
    /// Height of the apex above the midpoint, world units.
    static constexpr float PeakValue = 20.0f;
    /// The attack point lies within this radius around the target's feet, world units.
    static constexpr float ATTACK_SPREAD = 3.0f;
    /// A steering leg ends once the height left to go is at most this, world units.
    static constexpr float STEERING_END_HEIGHT = 5.0f;
    /// Members this many places before and after in the swarm's list may be neighbours.
    static constexpr int NEIGHBOUR_SPAN = 4;
    /// Neighbours closer than this pull together and align; closer than the second, they part.
    static constexpr float COHESION_RADIUS = 15.0f;
    static constexpr float SEPARATION_RADIUS = 10.0f;
    /// Downward pull of the dive, per second.
    static constexpr float DIVE_BIAS = -500.0f;
    /// The target pull at distance d is W × (PULL_AT_ZERO + PULL_PER_DISTANCE × d).
    static constexpr float PULL_PER_DISTANCE = -0.9259259f;
    static constexpr float PULL_AT_ZERO = 250.9f;

    /// The swarm this member belongs to (set at creation).
    engine::Handle<Swarm> m_Swarm;
    /// Its place in the swarm's list (set at launch).
    int index = 0;
    /// World units per second.
    engine::Vec3 velocity{0.0f};
    float m_TargetSteerWeight = 1000.0f;
    float m_AlignmentSteerWeight = 7.0f;
    float m_SeperationSteerWeight = 40.0f;
    float m_CohesionSteerWeight = 5.0f;

    /// Member `memberIndex` of `swarm`: an inactive child of it with its body (the turret model
    /// "Projectiles/SwarmMissile") and its exhaust trail.
    static SwarmGuidedMissile& Create(Swarm& swarm, int memberIndex);
    /// Reads the exhaust trail's look now (start-up).
    static void LoadEffects();

    /// The point on the ground the member dives onto (set at launch).
    [[nodiscard]] engine::Vec3 AttackPoint() const noexcept { return m_AttackPoint; }

protected:
    engine::Routine AttackRoutine(engine::Handle<Mob> attackTarget) override;

private:
    /// Steers toward `goal`, one step per frame, until the height left to go is at most
    /// STEERING_END_HEIGHT; starts from `initialVelocity`.
    engine::Routine SteerToTarget(engine::Vec3 goal, engine::Vec3 initialVelocity, bool steeringUp);
    /// The flocking part of the steering: (cohesion centre, alignment, separation) over the active
    /// neighbours in the swarm's list (this member included).
    struct Flock {
        engine::Vec3 center{0.0f};
        engine::Vec3 alignment{0.0f};
        engine::Vec3 separation{0.0f};
    };
    [[nodiscard]] Flock Neighbours() const;

    engine::Vec3 m_AttackPoint{0.0f};
    std::vector<engine::Handle<engine::ParticleEmitter>> m_Exhaust;
};

} // namespace bulwark
