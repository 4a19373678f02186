/*
 * Builds bolts and runs their flight: aim, play the effect, wait a fixed delay, damage the target
 * and explode. The particles are only for show, with no collision test; their speed is fitted to
 * the distance, while the hit comes from the timer. The target is held by handle because it can
 * vanish during the wait.
 */
#include "turrets/ParticleProjectile.h"

#include "enemies/Mob.h"
#include "enemies/ZombieHitInfo.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace bulwark {

ParticleProjectile& ParticleProjectile::Create(ProjectileParticleType type, engine::SceneObject* container) {
    const std::string name = "ParticleProjectile_" + std::string(engine::EnumName(type));
    engine::SceneObject& object =
        container != nullptr ? container->CreateChild(name) : engine::Engine::Get().CreateObject(name);
    auto& bolt = object.AddComponent<ParticleProjectile>();
    bolt.m_ProjectileType = type;
    bolt.m_ParticleSystem = AddEffect(object, engine::EnumName(type));
    bolt.m_ParticleProjectile = bolt.m_ParticleSystem.front();
    const engine::ParticleEmitterSettings& flying = bolt.m_ParticleProjectile.Get()->Settings();
    // The authored speeds are kept as shares, because PlayEffect overwrites the emitter's settings
    // on each flight.
    bolt.m_SpeedShare = {flying.SpeedMin, flying.SpeedMax};
    return bolt;
}

void ParticleProjectile::LoadEffects() {
    // Relies on the kinds running from 0 without gaps, with COUNT last.
    for (int index = 0; index < static_cast<int>(ProjectileParticleType::COUNT); ++index) {
        LoadEffect(engine::EnumName(static_cast<ProjectileParticleType>(index)));
    }
}

void ParticleProjectile::PlayEffect(float distance) {
    if (engine::ParticleEmitter* bolt = m_ParticleProjectile.Get()) {
        engine::ParticleEmitterSettings settings = bolt->Settings();
        // Speed grows with distance, so near and far targets are reached in the same time: twice
        // the distance doubles both speed limits.
        const float speed = SPEED_PER_DISTANCE * distance;
        settings.SpeedMin = m_SpeedShare.x * speed;
        settings.SpeedMax = m_SpeedShare.y * speed;
        bolt->SetSettings(settings);
    }
    SetEffectPlaying(m_ParticleSystem, true);
}

void ParticleProjectile::StopEffect() { SetEffectPlaying(m_ParticleSystem, false); }

engine::Routine ParticleProjectile::AttackRoutine(engine::Handle<Mob> attackTarget) {
    const Mob* aimed = attackTarget.Get();
    // If the target is already gone, the bolt's own position stands in; the distance is then 0 and
    // the turn is skipped, as no direction exists.
    engine::Vec3 aimCenter = aimed != nullptr ? aimed->ZombieAimCenter() : GetTransform().Position();
    const float distance = glm::distance(GetTransform().Position(), aimCenter);
    if (distance > 1e-4f) {
        GetTransform().LookAt(aimCenter);
    }
    PlayEffect(distance);

    co_await engine::WaitForSeconds(HIT_DELAY);
    StopEffect();
    // The handle is asked again after the wait. A living target is hit where it is now; if it is
    // gone, the explosion uses the aim point taken at launch.
    if (Mob* mob = attackTarget.Get()) {
        aimCenter = mob->ZombieAimCenter();
        // A dead target ignores the hit; the zombie places it on its body by the aim centre's height.
        (void)mob->TakeDamage(ZombieHitInfo(damage, BodyPart::LOWER_BODY, aimCenter, false));
    }
    ExplodeAtPoint(aimCenter);
    co_await DeactivateLater();
}

} // namespace bulwark
