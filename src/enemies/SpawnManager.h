#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "enemies/WaveData.h"
#include "enemies/ZombieEnums.h"
#include "enemies/ZombieInfo.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace bulwark {

class SpawnTargetController;
class Spawner;
class Zombie;

/// Fills a wave with zombies: one every 1.5 s of game time, each at a spawn point of the stage's
/// Spawner and sent toward a target point near the base. Also spawns single zombies for the bonus
/// spawners, hands out the boss points and tells the game modes how many zombies a wave has.
/// A manager of the loading protocol; it keeps no save record.
class SpawnManager final : public ManagerBase {
public:
    /// Pause between two spawns of a wave, seconds of game time (fixed).
    static constexpr float SPAWN_INTERVAL = 1.5f;
    /// Folder of the zombie type records in the resources.
    static constexpr const char* ZOMBIE_INFO_FOLDER = "Zombies/";

    /// Where the waves come from: the mission's current wave index and the wave of an index (nullptr
    /// for an index the stage table does not hold). By default the mission manager and the stage
    /// controller of the registry.
    struct WaveSource {
        std::function<int()> currentWave;
        std::function<const WaveData*(int wave)> waveAt;
    };

    SpawnManager();

    /// Designer data: one record per ordinary ZombieType, at the index of its value. Read from
    /// "Zombies/" by Init unless already set.
    std::vector<ZombieInfo> m_ZombieInfos;

    engine::Routine Init() override;
    /// Not supported: the manager has no save record.
    [[nodiscard]] std::any GetData() override;
    /// Not supported: the manager has no save record.
    engine::Routine UpdateData(std::any data) override;

    /// Starts spawning the mission's current wave (does nothing without a spawner).
    void StartNewWave();
    /// Stops the wave routine if one runs.
    void AbortSpawning();
    /// Zombies of `wave`: the length of its type list (0 for a wave the table does not hold).
    [[nodiscard]] int TotalZombiesToSpawn(int wave) const;
    /// Spawns one zombie at once at `startPosition`, facing `targetPoint`, and raises "ZOMBIE_SPAWNED".
    Zombie* SpawnSingleZombie(ZombieType type, const engine::Vec3& startPosition, engine::Transform& targetPoint,
                              AgentType agentType);
    /// Restarts an active zombie as a new one of `type` (no activation, no "ZOMBIE_SPAWNED").
    void RespawnZombie(Zombie& zombie, ZombieType type, const engine::Vec3& startPosition,
                       engine::Transform& targetPoint, AgentType agentType);
    /// The boss start and target points of a stage; nullptr where there are none.
    [[nodiscard]] std::pair<engine::Transform*, engine::Transform*> GetBossPoints(int stageIndex) const;

    [[nodiscard]] bulwark::SpawnTargetController* SpawnTargetController() const noexcept;
    [[nodiscard]] Spawner* GetSpawner() const noexcept;
    [[nodiscard]] int SpawnedCount() const noexcept { return m_SpawnedCount; }
    [[nodiscard]] bool IsSpawning() const;
    /// The wave data of the mission's current wave, or nullptr.
    [[nodiscard]] const WaveData* CurrentWaveData() const;
    /// The record of `type`, or nullptr when the data has none.
    [[nodiscard]] const ZombieInfo* GetZombieInfo(ZombieType type) const;

    /// Replaces where the waves come from (tests, tools); an empty source restores the default.
    void SetWaveSource(WaveSource source);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine SpawnRoutine(WaveData wave);
    void FindSpawner();
    void LoadZombieInfos();
    [[nodiscard]] Zombie* TakeZombie();
    static void Face(engine::Transform& transform, const engine::Vec3& target);

    engine::Handle<Spawner> m_Spawner;
    engine::Handle<bulwark::SpawnTargetController> m_SpawnTargetController;
    engine::WaitForSeconds m_SpawnWaitTime{SPAWN_INTERVAL};
    int m_SpawnedCount = 0;
    engine::RoutineHandle m_SpawnRoutine;
    WaveSource m_WaveSource;
    EventSubscription m_SceneLoadedSubscription;
};

} // namespace bulwark
