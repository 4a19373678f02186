#pragma once

// The mission's calls into the spawning: through the spawn manager of the registry when there is
// one (tests and scenes without spawning answer from the stage table and spawn nothing).

#include "core/Managers.h"
#include "enemies/SpawnManager.h"
#include "mission/StageController.h"

namespace bulwark::enemy_link {

/// Starts spawning the mission's current wave.
inline void StartNewWave() {
    if (SpawnManager* spawner = Managers::SpawnManager.Get()) {
        spawner->StartNewWave();
    }
}

/// Stops the running wave routine.
inline void AbortSpawning() {
    if (SpawnManager* spawner = Managers::SpawnManager.Get()) {
        spawner->AbortSpawning();
    }
}

/// Zombies of a wave: the length of its type list.
[[nodiscard]] inline int TotalZombiesToSpawn(int wave) {
    if (const SpawnManager* spawner = Managers::SpawnManager.Get()) {
        return spawner->TotalZombiesToSpawn(wave);
    }
    const StageController* stages = Managers::StageController.Get();
    if (stages == nullptr || wave < 0 || wave >= stages->TotalWaveCount()) {
        return 0;
    }
    return static_cast<int>(stages->RetrieveWave(wave).waveZombieType.size());
}

} // namespace bulwark::enemy_link
