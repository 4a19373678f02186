#include "turrets/TurretPools.h"

#include "turrets/ParticleProjectile.h"
#include "turrets/SingleGuidedMissile.h"
#include "turrets/Swarm.h"
#include "turrets/TurretEnums.h"

#include "core/ObjectManager.h"

#include <memory>

namespace bulwark {

void RegisterTurretPools(ObjectManager& objects) {
    for (int kind = 0; kind < PROJECTILE_PARTICLE_TYPE_COUNT; ++kind) {
        const auto type = static_cast<ProjectileParticleType>(kind);
        objects.RegisterPool<ParticleProjectile>(
            [type](ObjectManager& manager) {
                return std::make_unique<ObjectPool<ParticleProjectile>>(
                    manager.m_ParticleProjectilePoolSize, manager.m_ParticleProjectileContainer.Get(),
                    [type](engine::SceneObject* container) -> ParticleProjectile& {
                        return ParticleProjectile::Create(type, container);
                    });
            },
            kind);
    }
    objects.RegisterPool<SingleGuidedMissile>([](ObjectManager& manager) {
        return std::make_unique<ObjectPool<SingleGuidedMissile>>(manager.m_SingleGuidedMissilePoolSize,
                                                                 manager.m_SingleGuidedMissileContainer.Get(),
                                                                 &SingleGuidedMissile::Create);
    });
    objects.RegisterPool<Swarm>([](ObjectManager& manager) {
        return std::make_unique<ObjectPool<Swarm>>(manager.m_SwarmPoolSize, manager.m_SwarmContainer.Get(),
                                                   [](engine::SceneObject* container) -> Swarm& {
                                                       return Swarm::Create(container);
                                                   });
    });
}

} // namespace bulwark
