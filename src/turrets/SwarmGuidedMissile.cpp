/*
 * Flies a missile in two steered legs, a climb to an apex and a dive to the attack point, and then
 * explodes it. AttackRoutine picks both goals and awaits SteerToTarget for each. SteerToTarget
 * adds the pull of the goal to the flock terms that Neighbours averages afresh each frame, and
 * integrates the sum into velocity, which carries over from the climb to the dive.
 */
#include "turrets/SwarmGuidedMissile.h"

#include "turrets/ProjectileModel.h"
#include "turrets/TurretModel.h"
#include "turrets/TurretPalette.h"
#include "turrets/Swarm.h"

#include "enemies/Mob.h"

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bulwark {
namespace {

// The body's parts carry their own colours; the palette only completes the call.
constexpr std::string_view SWARM_BODY_MODEL = "Projectiles/SwarmMissile";
constexpr std::string_view SWARM_BODY_PALETTE = "Turrets/Level1";
constexpr std::string_view SWARM_EXHAUST_EFFECT = "SwarmMissileExhaust";

} // namespace

SwarmGuidedMissile& SwarmGuidedMissile::Create(Swarm& swarm, int memberIndex) {
    engine::SceneObject& object = swarm.GetSceneObject().CreateChild("SwarmMissile" + std::to_string(memberIndex));
    object.SetActive(false);
    auto& missile = object.AddComponent<SwarmGuidedMissile>();
    missile.m_Swarm = &swarm;
    missile.index = memberIndex;
    TurretModel::Find(SWARM_BODY_MODEL).Build(object, TurretPalette::Find(SWARM_BODY_PALETTE));
    missile.m_Exhaust = AddEffect(object, SWARM_EXHAUST_EFFECT);
    return missile;
}

void SwarmGuidedMissile::LoadEffects() { LoadEffect(SWARM_EXHAUST_EFFECT); }

engine::Routine SwarmGuidedMissile::AttackRoutine(engine::Handle<Mob> attackTarget) {
    const engine::Vec3 start = GetTransform().Position();
    const Mob* aimed = attackTarget.Get();
    const engine::Vec2 spread = RandomInsideUnitCircle();
    const engine::Vec3 targetFeet = aimed != nullptr ? aimed->GetTransform().Position() : start;
    // A spread of (0.6, -0.8) moves the point by (1.8, 0, -2.4) and keeps the height of the
    // target's feet. If the target is already gone, the point lies around the missile's own start.
    m_AttackPoint = targetFeet + engine::Vec3(ATTACK_SPREAD * spread.x, 0.0f, ATTACK_SPREAD * spread.y);

    // With the start at height 2 and the attack point at 0, the apex is at 1 + 20 = 21, so the
    // climb begins with an upward velocity of 19.
    const engine::Vec3 apex = (m_AttackPoint + start) * 0.5f + engine::Vec3(0.0f, PeakValue, 0.0f);
    SetEffectPlaying(m_Exhaust, true);
    co_await SteerToTarget(apex, engine::Vec3(0.0f, apex.y - start.y, 0.0f), true);
    // The dive starts with the velocity the climb ended with, so the missile curves over instead
    // of stopping at the top.
    co_await SteerToTarget(m_AttackPoint, velocity, false);
    SetEffectPlaying(m_Exhaust, false);

    ExplodeAtPoint(GetTransform().Position());
    // The blast is centred where the dive was headed: the last leg ends a few units above the ground.
    DealExplosionDamage(m_AttackPoint, nullptr);
    co_await DeactivateLater();
}

SwarmGuidedMissile::Flock SwarmGuidedMissile::Neighbours() const {
    Flock flock;
    const Swarm* swarm = m_Swarm.Get();
    const engine::Vec3 own = GetTransform().Position();
    // Without its swarm the missile flies alone: a centre at its own position makes the cohesion
    // term zero.
    if (swarm == nullptr) {
        flock.center = own;
        flock.alignment = GetTransform().Forward();
        return flock;
    }
    // The end is exclusive and both ends are cut to the list: in a swarm of 8, index 2 looks at
    // members 0 to 5.
    const int first = std::max(0, index - NEIGHBOUR_SPAN);
    const int last = std::min(index + NEIGHBOUR_SPAN, swarm->MemberCount());
    int near = 0;
    int close = 0;
    for (int i = first; i < last; ++i) {
        const SwarmGuidedMissile* other = swarm->Member(i);
        if (other == nullptr || !other->GetSceneObject().ActiveSelf()) {
            continue;
        }
        const engine::Vec3 position = other->GetTransform().Position();
        const float distance = glm::distance(own, position);
        if (distance >= COHESION_RADIUS) {
            continue;
        }
        flock.center += position;
        flock.alignment += other->GetTransform().Forward();
        ++near;
        // The missile meets itself here at distance 0. It adds nothing to the separation sum but
        // counts in the divisor: with one other member 4 units away the result is 4 / 2 = 2 units.
        if (distance < SEPARATION_RADIUS) {
            flock.separation += own - position;
            ++close;
        }
    }
    if (near == 0) { // only when this member is not active itself
        flock.center = own;
        return flock;
    }
    flock.center /= static_cast<float>(near);
    flock.alignment /= static_cast<float>(near);
    if (close > 0) {
        flock.separation /= static_cast<float>(close);
    }
    return flock;
}

engine::Routine SwarmGuidedMissile::SteerToTarget(engine::Vec3 goal, engine::Vec3 initialVelocity, bool steeringUp) {
    // Set before the early return below, so velocity is the given one even when the leg ends at
    // once.
    velocity = initialVelocity;
    const float weight = m_TargetSteerWeight;
    // The pull falls linearly with distance. With a weight of 1000 it is 250900 at the goal, about
    // 232381 at 20 units, and zero near 271 units.
    const float a = weight * PULL_PER_DISTANCE;
    const float b = weight * PULL_AT_ZERO;
    const float startHeight = goal.y - GetTransform().Position().y;
    if (std::abs(startHeight) <= STEERING_END_HEIGHT) {
        co_return;
    }
    // The return above keeps this division away from zero. The sign follows the direction of the
    // leg, so t.y * k runs from 1 at the start toward 0 at the goal's height.
    const float k = 1.0f / startHeight;
    const float bias = steeringUp ? 0.0f : DIVE_BIAS;
    const float minSpeed = data->minProjectileSpeed;
    const float maxSpeed = data->maxProjectileSpeed;

    for (;;) {
        engine::Transform& transform = GetTransform();
        const engine::Vec3 own = transform.Position();
        if (std::abs(goal.y - own.y) <= STEERING_END_HEIGHT) {
            co_return;
        }
        const engine::Vec3 t = goal - own;
        const float pull = a * glm::length(t) + b;
        // Shares the pull between the axes: s scales the horizontal part and 1 - s the vertical
        // one. A climb of 19 units starts at s = 0, straight up, and has s = 0.5 with 9.5 units
        // left. A dive starts at s = 1, moving sideways over the point, and turns downward as s
        // shrinks.
        const float s = steeringUp ? 1.0f - t.y * k : t.y * k;
        const Flock flock = Neighbours();

        engine::Vec3 change;
        change.x = flock.alignment.x * m_AlignmentSteerWeight + s * t.x * pull +
                   flock.separation.x * m_SeperationSteerWeight + m_CohesionSteerWeight * (flock.center.x - own.x);
        change.y = flock.alignment.y * m_AlignmentSteerWeight + bias + (1.0f - s) * t.y * pull +
                   flock.separation.y * m_SeperationSteerWeight + m_CohesionSteerWeight * (flock.center.y - own.y);
        change.z = flock.alignment.z * m_AlignmentSteerWeight + s * t.z * pull +
                   flock.separation.z * m_SeperationSteerWeight + m_CohesionSteerWeight * (flock.center.z - own.z);
        const float dt = engine::Time::DeltaTime();
        velocity += change * dt;

        const float speed = glm::length(velocity);
        // A velocity near zero has no direction to scale, so the missile is sent straight up at
        // the minimum speed.
        if (speed < minSpeed) {
            velocity = speed > 1e-6f ? velocity * (minSpeed / speed) : engine::Vec3(0.0f, minSpeed, 0.0f);
        } else if (speed > maxSpeed) {
            velocity *= maxSpeed / speed;
        }
        transform.SetPosition(own + velocity * dt);
        transform.LookAt(transform.Position() + velocity);
        co_await engine::NextFrame();
    }
}

} // namespace bulwark
