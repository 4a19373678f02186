#pragma once

#include "core/ManagerBase.h"
#include "core/ObjectPool.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <memory>

namespace bulwark {

class BulletTracer;
class CartridgeEffectPlayer;
class HitEffectOptimized;
class Zombie;

/// Builds one pool per kind of frequently created object at start-up and hands out free members.
/// A manager of the loading protocol. The pools of zombies, projectiles, tracers, cartridges, hit
/// effects and floating texts join as their member types are built; the sizes are set here.
class ObjectManager final : public ManagerBase {
public:
    // Initial pool sizes (designer data; these are the defaults).
    int m_ParticleProjectilePoolSize = 60;
    int m_SingleGuidedMissilePoolSize = 10;
    int m_SwarmPoolSize = 5;
    int m_ZombiePoolSize = 200;
    int m_HitEffectPoolSize = 50;
    int m_PlayerFacingTextPoolSize = 20;
    int m_AttributeChangeEffectPoolSize = 10;
    int m_BulletTracerPoolSize = 30;
    int m_CartridgePoolSize = 30;

    // One container object per pool (designer data); members are placed under it.
    engine::Handle<engine::SceneObject> m_ParticleProjectileContainer;
    engine::Handle<engine::SceneObject> m_SingleGuidedMissileContainer;
    engine::Handle<engine::SceneObject> m_SwarmContainer;
    engine::Handle<engine::SceneObject> m_ZombieContainer;
    engine::Handle<engine::SceneObject> m_HitEffectContainer;
    engine::Handle<engine::SceneObject> m_PlayerFacingTextContainer;
    engine::Handle<engine::SceneObject> m_AttributeChangeEffectContainer;
    engine::Handle<engine::SceneObject> m_BulletTracerContainer;
    engine::Handle<engine::SceneObject> m_CartridgeContainer;

    /// Builds one zombie member (designer data; the procedural zombie when empty).
    ObjectPool<Zombie>::Template m_ZombieTemplate;
    /// A free pooled zombie (the pool grows when none is free). Only after Init.
    [[nodiscard]] Zombie& AvailableZombie();
    [[nodiscard]] ObjectPool<Zombie>* ZombiePool() const noexcept { return m_ZombiePool.get(); }

    /// Frees every member of the scene-specific pools (all but the attribute-change pool); called
    /// when a stage is left or restarted.
    void DeactivateAllSceneSpecificObjects();

    ObjectManager();
    ~ObjectManager() override;

    /// A free hit effect, tracer or cartridge (the pool grows when all are busy). The pools exist
    /// once `Init` has run (or `BuildCombatPools` for tests).
    [[nodiscard]] HitEffectOptimized& AvailableHitEffect();
    [[nodiscard]] BulletTracer& AvailableTracer();
    [[nodiscard]] CartridgeEffectPlayer& AvailableCartridge();
    /// Builds the hit-effect, tracer and cartridge pools (Init does it in its place of the order).
    void BuildCombatPools();
    [[nodiscard]] ObjectPool<HitEffectOptimized>* HitEffectPool() const noexcept { return m_HitEffectPool.get(); }
    [[nodiscard]] ObjectPool<BulletTracer>* TracerPool() const noexcept { return m_TracerPool.get(); }
    [[nodiscard]] ObjectPool<CartridgeEffectPlayer>* CartridgePool() const noexcept { return m_CartridgePool.get(); }

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override { return {}; }
    engine::Routine UpdateData(std::any data) override;

private:
    std::unique_ptr<ObjectPool<Zombie>> m_ZombiePool;
    std::unique_ptr<ObjectPool<HitEffectOptimized>> m_HitEffectPool;
    std::unique_ptr<ObjectPool<BulletTracer>> m_TracerPool;
    std::unique_ptr<ObjectPool<CartridgeEffectPlayer>> m_CartridgePool;
};

} // namespace bulwark
