#pragma once

#include "enemies/SpawnManager.h"
#include "enemies/Spawner.h"
#include "enemies/Zombie.h"

#include <vector>

namespace bulwark::bench {

/// The whole heavy wave at once: `count` zombies of a fixed mix spread around the spawn points,
/// each walking to a target of its direction. The same wave for every benchmark that measures one.
inline std::vector<Zombie*> SpawnHeavyWave(SpawnManager& spawns, int count) {
    Spawner& spawner = *spawns.GetSpawner();
    const ZombieType mix[] = {ZombieType::WEAK_RUNNING, ZombieType::HARD_ARMOR_RUNNING, ZombieType::MODERATE_HELMET,
                              ZombieType::WEAK};
    std::vector<Zombie*> zombies;
    for (int i = 0; i < count; ++i) {
        const auto [spawn, target] = spawner.RandomSpawnPoint();
        const engine::Vec3 offset{static_cast<float>(i % 5) * 1.2f - 2.4f, 0.0f, static_cast<float>(i / 5 % 8) * 1.2f};
        const engine::Vec3 start = spawn->Position() + spawn->Rotation() * -offset;
        zombies.push_back(spawns.SpawnSingleZombie(mix[i % 4], start, *target, AgentType::DEFAULT));
    }
    return zombies;
}

} // namespace bulwark::bench
