#pragma once

// The mission's calls into the enemies subsystem, which is built beside it. Each call goes to the
// real SpawnManager operation once that exists and does nothing (or answers from the stage table)
// until then; the zombie and boss listeners are compiled in once their headers exist.

#include "core/Managers.h"
#include "enemies/SpawnManager.h"
#include "mission/StageController.h"

#if __has_include("enemies/Zombie.h")
#include "enemies/Zombie.h"
#define BULWARK_HAS_ZOMBIE 1
#else
#define BULWARK_HAS_ZOMBIE 0
#endif

#if __has_include("enemies/Boss.h")
#include "enemies/Boss.h"
#define BULWARK_HAS_BOSS 1
#else
#define BULWARK_HAS_BOSS 0
#endif

namespace bulwark::enemy_link {

/// Starts spawning the mission's current wave.
template <typename S = SpawnManager>
void StartNewWave() {
    if constexpr (requires(S& spawner) { spawner.StartNewWave(); }) {
        if (S* spawner = Managers::SpawnManager.Get()) {
            spawner->StartNewWave();
        }
    }
}

/// Stops the running wave routine.
template <typename S = SpawnManager>
void AbortSpawning() {
    if constexpr (requires(S& spawner) { spawner.AbortSpawning(); }) {
        if (S* spawner = Managers::SpawnManager.Get()) {
            spawner->AbortSpawning();
        }
    }
}

/// Zombies of a wave: the length of its type list.
template <typename S = SpawnManager>
[[nodiscard]] int TotalZombiesToSpawn(int wave) {
    if constexpr (requires(S& spawner) { spawner.TotalZombiesToSpawn(wave); }) {
        if (S* spawner = Managers::SpawnManager.Get()) {
            return spawner->TotalZombiesToSpawn(wave);
        }
    }
    const StageController* stages = Managers::StageController.Get();
    if (stages == nullptr || wave < 0 || wave >= stages->TotalWaveCount()) {
        return 0;
    }
    return static_cast<int>(stages->RetrieveWave(wave).waveZombieType.size());
}

} // namespace bulwark::enemy_link
