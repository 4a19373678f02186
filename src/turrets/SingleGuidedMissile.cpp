/*
 * Builds guided missiles and flies them. AttackRoutine is the whole life of a shot: it takes one
 * step per frame toward the target's aim centre, refreshing the last seen position as it goes, and
 * falls back on that position once the target is dead or gone. On arrival it plays the impact,
 * deals the damage, stops the exhaust and deactivates after a short delay. The same missile flies
 * again later, so each flight sets its last seen position anew.
 */
#include "turrets/SingleGuidedMissile.h"

#include "turrets/ProjectileModel.h"
#include "turrets/TurretModel.h"
#include "turrets/TurretPalette.h"

#include "enemies/Mob.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace bulwark {
namespace {

// The body's parts carry their own colours; the palette only completes the call.
constexpr std::string_view BODY_MODEL = "Projectiles/Missile";
constexpr std::string_view BODY_PALETTE = "Turrets/Level1";
constexpr std::string_view EXHAUST_EFFECT = "MissileExhaust";

} // namespace

SingleGuidedMissile& SingleGuidedMissile::Create(engine::SceneObject* container) {
    engine::SceneObject& object = container != nullptr ? container->CreateChild("SingleGuidedMissile")
                                                       : engine::Engine::Get().CreateObject("SingleGuidedMissile");
    auto& missile = object.AddComponent<SingleGuidedMissile>();
    TurretModel::Find(BODY_MODEL).Build(object, TurretPalette::Find(BODY_PALETTE));
    missile.m_Exhaust = AddEffect(object, EXHAUST_EFFECT);
    return missile;
}

void SingleGuidedMissile::LoadEffects() { LoadEffect(EXHAUST_EFFECT); }

void SingleGuidedMissile::FlyToward(engine::Vec3 goal, float step) {
    engine::Transform& transform = GetTransform();
    const engine::Vec3 toGoal = goal - transform.Position();
    const float distance = glm::length(toGoal);
    // Too close to give a direction: going on would divide by a length near zero and turn toward
    // the missile's own position.
    if (distance < 1e-4f) {
        return;
    }
    transform.LookAt(goal);
    // The fraction is capped at 1. With 2 units to go, a step of 0.5 covers a quarter of the way,
    // while a step of 5 lands exactly on the goal.
    transform.SetPosition(transform.Position() + toGoal * (std::min(step, distance) / distance));
}

engine::Routine SingleGuidedMissile::AttackRoutine(engine::Handle<Mob> attackTarget) {
    const Mob* aimed = attackTarget.Get();
    // If the target is already gone, the missile's own position stands in, so it counts as arrived
    // and explodes on the first pass without moving.
    m_LastSeenPosition = aimed != nullptr ? aimed->ZombieAimCenter() : GetTransform().Position();
    SetEffectPlaying(m_Exhaust, true);
    for (;;) {
        // Scaled by the frame time: at 30 units per second, a frame of 1/60 s moves the missile
        // 0.5 units.
        const float step = data->maxProjectileSpeed * engine::Time::DeltaTime();
        // Resolved again on each pass, because the target can be destroyed while the routine waits
        // for the next frame.
        Mob* mob = attackTarget.Get();
        if (mob != nullptr && mob->IsAlive()) {
            m_LastSeenPosition = mob->ZombieAimCenter();
            FlyToward(m_LastSeenPosition, step);
            // Tested after the move, so the blast comes in the frame of arrival: from 1.4 units
            // away a step of 0.5 leaves 0.9, which is under the limit of 1.
            if (glm::distance(GetTransform().Position(), m_LastSeenPosition) < ARRIVAL_DISTANCE) {
                const engine::Vec3 blast = GetTransform().Position();
                ExplodeAtPoint(blast);
                DealExplosionDamage(blast, mob);
                break;
            }
        } else if (glm::distance(GetTransform().Position(), m_LastSeenPosition) < ARRIVAL_DISTANCE) {
            // The blast is centred on the last seen point, not on the missile. With no direct hit,
            // nobody takes the full damage and the zombies nearby take only the splash.
            ExplodeAtPoint(m_LastSeenPosition);
            DealExplosionDamage(m_LastSeenPosition, nullptr);
            break;
        } else {
            FlyToward(m_LastSeenPosition, step);
        }
        co_await engine::NextFrame();
    }
    // The trail ends at the impact, before the wait that keeps the object active a little longer.
    SetEffectPlaying(m_Exhaust, false);
    co_await DeactivateLater();
}

} // namespace bulwark
