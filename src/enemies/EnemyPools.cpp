/*
 * Registers a factory for the zombie pool, which takes its size and container from the object
 * manager and builds zombies with EnemyModels::BuildZombie.
 */
#include "enemies/EnemyPools.h"

#include "enemies/EnemyModels.h"
#include "enemies/Zombie.h"

#include "core/ObjectManager.h"

#include <memory>

namespace bulwark {

void RegisterEnemyPools(ObjectManager& objects) {
    objects.RegisterPool<Zombie>([](ObjectManager& manager) {
        return std::make_unique<ObjectPool<Zombie>>(manager.m_ZombiePoolSize, manager.m_ZombieContainer.Get(),
                                                    &EnemyModels::BuildZombie);
    });
}

} // namespace bulwark
