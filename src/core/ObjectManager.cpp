#include "core/ObjectManager.h"

#include "enemies/EnemyModels.h"
#include "enemies/Zombie.h"

#include "effects/BulletTracer.h"
#include "effects/CartridgeEffectPlayer.h"
#include "effects/HitEffectOptimized.h"
#include "core/FrequentObjectPool.h"

#include "engine/platform/Log.h"

#include <cassert>

namespace bulwark {

ObjectManager::ObjectManager() = default;
ObjectManager::~ObjectManager() = default;

void ObjectManager::BuildCombatPools() {
    // Frequent pools: members stay active and park off world while free.
    if (!m_HitEffectPool) {
        m_HitEffectPool = std::make_unique<FrequentObjectPool<HitEffectOptimized>>(
            m_HitEffectPoolSize, m_HitEffectContainer.Get(), &HitEffectOptimized::Create);
    }
    if (!m_TracerPool) {
        m_TracerPool = std::make_unique<FrequentObjectPool<BulletTracer>>(m_BulletTracerPoolSize,
                                                                          m_BulletTracerContainer.Get(), &BulletTracer::Create);
    }
    if (!m_CartridgePool) {
        m_CartridgePool = std::make_unique<FrequentObjectPool<CartridgeEffectPlayer>>(
            m_CartridgePoolSize, m_CartridgeContainer.Get(), &CartridgeEffectPlayer::Create);
    }
}

HitEffectOptimized& ObjectManager::AvailableHitEffect() {
    BuildCombatPools();
    return m_HitEffectPool->GetItem();
}

BulletTracer& ObjectManager::AvailableTracer() {
    BuildCombatPools();
    return m_TracerPool->GetItem();
}

CartridgeEffectPlayer& ObjectManager::AvailableCartridge() {
    BuildCombatPools();
    return m_CartridgePool->GetItem();
}

engine::Routine ObjectManager::Init() {
    m_Status = ManagerStatus::LOADING;
    // The pools are built here, in the order particle projectiles, guided missiles, swarms,
    // zombies, hit effects, floating texts, attribute changes, tracers, cartridges, as each member
    // type joins the game.
    m_ZombiePool = std::make_unique<ObjectPool<Zombie>>(
        m_ZombiePoolSize, m_ZombieContainer.Get(),
        m_ZombieTemplate ? m_ZombieTemplate : ObjectPool<Zombie>::Template(&EnemyModels::BuildZombie));
    BuildCombatPools(); // hit effects, tracers, cartridges
    engine::Log::Info("Object Manager Started");
    // The table of weapon catalogue entries by id is built here once the weapon catalogue exists.
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

Zombie& ObjectManager::AvailableZombie() {
    assert(m_ZombiePool && "the zombie pool is built by Init");
    return m_ZombiePool->GetItem();
}

engine::Routine ObjectManager::UpdateData(std::any /*data*/) { co_return; }

void ObjectManager::DeactivateAllSceneSpecificObjects() {
    // Zombie, guided-missile, swarm, hit-effect, floating-text, tracer, cartridge and every
    // particle-projectile pool: DeactivateAll of each, once those pools exist. The attribute-change
    // pool is left alone.
    if (m_ZombiePool) {
        m_ZombiePool->DeactivateAll();
    }
    if (m_HitEffectPool) {
        m_HitEffectPool->DeactivateAll();
    }
    if (m_TracerPool) {
        m_TracerPool->DeactivateAll();
    }
    if (m_CartridgePool) {
        m_CartridgePool->DeactivateAll();
    }
}

} // namespace bulwark
