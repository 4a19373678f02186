/*
 * Hands the object manager one factory for each of three effect pools, and plays two dust effects
 * ahead of need. WarmUpHitEffects draws from the hit-effect pool, so registration has to come
 * first.
 */
#include "effects/EffectPools.h"

#include "effects/BulletTracer.h"
#include "effects/CartridgeEffectPlayer.h"
#include "effects/HitEffectOptimized.h"

#include "core/FrequentObjectPool.h"
#include "core/ObjectManager.h"

#include <memory>

namespace bulwark {

void RegisterEffectPools(ObjectManager& objects) {
    // Size and container are read from the manager when the factory runs, not at registration, so
    // those fields must be set by then. The effect's static Create is passed along as the way to
    // build members.
    objects.RegisterPool<HitEffectOptimized>([](ObjectManager& manager) {
        return std::make_unique<FrequentObjectPool<HitEffectOptimized>>(
            manager.m_HitEffectPoolSize, manager.m_HitEffectContainer.Get(), &HitEffectOptimized::Create);
    });
    objects.RegisterPool<BulletTracer>([](ObjectManager& manager) {
        return std::make_unique<FrequentObjectPool<BulletTracer>>(
            manager.m_BulletTracerPoolSize, manager.m_BulletTracerContainer.Get(), &BulletTracer::Create);
    });
    objects.RegisterPool<CartridgeEffectPlayer>([](ObjectManager& manager) {
        return std::make_unique<FrequentObjectPool<CartridgeEffectPlayer>>(
            manager.m_CartridgePoolSize, manager.m_CartridgeContainer.Get(), &CartridgeEffectPlayer::Create);
    });
}

void WarmUpHitEffects(ObjectManager& objects) {
    for (const ParticleSystem kind : {ParticleSystem::DUST_EXPLOSION, ParticleSystem::SMALL_DUST_EXPLOSION}) {
        HitEffectOptimized& effect = objects.Available<HitEffectOptimized>();
        effect.Activate(engine::Vec3(0.0f));
        effect.PlayOne(static_cast<int>(kind));
    }
}

} // namespace bulwark
