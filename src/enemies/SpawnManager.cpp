/*
 * Turns the mission's wave lists into zombies on the field. Init loads the type records and
 * subscribes to the scene event that looks up the spawner again. StartNewWave then starts a
 * routine that, entry by entry, takes a zombie from the object manager, places, activates and
 * initialises it and announces it. Both share m_SpawnedCount, which is also the index into the
 * wave's type list. Single spawns and respawns use the same record lookup, so they too need the
 * records loaded first.
 */
#include "enemies/SpawnManager.h"

#include "enemies/EnemyModels.h"
#include "enemies/SpawnTargetController.h"
#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieData.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/NotImplementedError.h"
#include "core/ObjectManager.h"
#include "core/events/SceneEvents.h"
#include "core/events/ZombieEvents.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

// An empty source installs both defaults, so the two functions of m_WaveSource can be called from
// construction on.
SpawnManager::SpawnManager() { SetWaveSource({}); }

// Each function is filled in separately: a test may replace only the wave index and keep the real
// stage table.
void SpawnManager::SetWaveSource(WaveSource source) {
    if (!source.currentWave) {
        // The manager is looked up at each call, not captured, so the source may be installed
        // before the mission manager exists.
        source.currentWave = [] {
            const MissionManager* mission = Managers::MissionManager.Get();
            return mission != nullptr ? mission->CurrentPlayedWave() : 0;
        };
    }
    if (!source.waveAt) {
        source.waveAt = [](int wave) -> const WaveData* {
            const StageController* stages = Managers::StageController.Get();
            // The range is checked before the table is asked: with 10 waves, indices 0 to 9 go
            // through and 10 gives nullptr.
            if (stages == nullptr || wave < 0 || wave >= stages->TotalWaveCount()) {
                return nullptr;
            }
            return &stages->RetrieveWave(wave);
        };
    }
    m_WaveSource = std::move(source);
}

engine::Routine SpawnManager::Init() {
    engine::Log::Info("Spawn manager init started");
    m_Status = ManagerStatus::LOADING;
    // This check and the one below let Init run again without rereading the records or subscribing
    // twice.
    if (m_ZombieInfos.empty()) {
        LoadZombieInfos();
    }
    if (!m_SceneLoadedSubscription) {
        m_SceneLoadedSubscription =
            EventManager::Subscribe(SceneEvents::MAIN_SCENE_LOAD_FINISHED, this, &SpawnManager::FindSpawner);
    }
    m_Status = ManagerStatus::STARTED;
    co_await engine::NextFrame();
    engine::Log::Info("Spawn manager init ended");
}

std::any SpawnManager::GetData() { throw NotImplementedError("SpawnManager::GetData"); }

engine::Routine SpawnManager::UpdateData(std::any /*data*/) { throw NotImplementedError("SpawnManager::UpdateData"); }

// Covers a spawner that is already in the scene; a later one is found through the scene event or
// by StartNewWave.
void SpawnManager::OnStart() { FindSpawner(); }

void SpawnManager::OnDestroy() { m_SceneLoadedSubscription.Reset(); }

void SpawnManager::LoadZombieInfos() {
    m_ZombieInfos.clear();
    try {
        const auto& assets = engine::Resources::LoadAll<ZombieInfo>(ZOMBIE_INFO_FOLDER);
        // The first pass sorts the records by type and the second copies them out in enum order,
        // so the load order matters only for duplicates, where the earlier record wins.
        std::vector<const engine::Asset<ZombieInfo>*> byType(ORDINARY_ZOMBIE_TYPE_COUNT, nullptr);
        for (const auto& asset : assets) {
            const auto index = static_cast<std::size_t>(asset.Value.zombieType);
            if (byType[index] != nullptr) {
                engine::Log::Error("Zombie records '{}' and '{}' both describe {}; '{}' is used", byType[index]->Name,
                                   asset.Name, engine::EnumName(asset.Value.zombieType), byType[index]->Name);
                continue;
            }
            byType[index] = &asset;
        }
        for (std::size_t index = 0; index < byType.size(); ++index) {
            if (byType[index] == nullptr) {
                engine::Log::Error("No zombie record in '{}' describes {}; such zombies cannot be spawned",
                                   ZOMBIE_INFO_FOLDER, engine::EnumName(static_cast<ZombieType>(index)));
                // Keep the list indexed by type; the placeholder is recognised by its type.
                ZombieInfo missing;
                // GetZombieInfo compares the stored type with the requested one, so a request for
                // the missing type meets BOSS here and gets nullptr.
                missing.zombieType = ZombieType::BOSS;
                m_ZombieInfos.push_back(missing);
            } else {
                m_ZombieInfos.push_back(byType[index]->Value);
            }
        }
    } catch (const engine::ResourceError& error) {
        // When loading itself fails, the list stays empty: lookups return nullptr, and the next
        // Init tries again.
        engine::Log::Error("Zombie records cannot be read: {}", error.what());
    }
}

// A list set by hand must follow the enum order too, since a record at another type's index counts
// as missing. The pointer leads into m_ZombieInfos and does not survive a reload of the list.
const ZombieInfo* SpawnManager::GetZombieInfo(ZombieType type) const {
    const auto index = static_cast<std::size_t>(type);
    if (index >= m_ZombieInfos.size() || m_ZombieInfos[index].zombieType != type) {
        return nullptr;
    }
    return &m_ZombieInfos[index];
}

void SpawnManager::FindSpawner() {
    engine::Engine& engine = engine::Engine::Get();
    m_Spawner = engine::Handle<Spawner>(engine.FindObjectOfType<Spawner>());
    m_SpawnTargetController =
        engine::Handle<bulwark::SpawnTargetController>(engine.FindObjectOfType<bulwark::SpawnTargetController>());
}

Spawner* SpawnManager::GetSpawner() const noexcept { return m_Spawner.Get(); }

SpawnTargetController* SpawnManager::SpawnTargetController() const noexcept { return m_SpawnTargetController.Get(); }

const WaveData* SpawnManager::CurrentWaveData() const { return m_WaveSource.waveAt(m_WaveSource.currentWave()); }

bool SpawnManager::IsSpawning() const {
    // The handle stays set after the routine has run to its end, so the engine is asked whether it
    // is still running.
    return !m_SpawnRoutine.IsEmpty() && engine::Engine::Get().Routines().IsRunning(m_SpawnRoutine);
}

void SpawnManager::StartNewWave() {
    if (!m_Spawner) {
        // The spawner may have come with a scene loaded after the last search.
        FindSpawner();
    }
    Spawner* spawner = m_Spawner.Get();
    if (spawner == nullptr) {
        return;
    }
    m_SpawnedCount = 0;
    const WaveData* wave = CurrentWaveData();
    // The spawner is reset before the null check, so it is told of a missing wave as well.
    spawner->ResetUsageStatus(wave);
    if (wave == nullptr) {
        engine::Log::Warning("Spawn manager: the stage table has no wave {}; nothing spawns", m_WaveSource.currentWave());
        return;
    }
    // SpawnRoutine takes the wave by value: the coroutine keeps its own list across its waits and
    // does not depend on this pointer.
    m_SpawnRoutine = StartRoutine(SpawnRoutine(*wave));
}

// m_SpawnedCount is left as it is, so it still tells how far the wave got.
void SpawnManager::AbortSpawning() {
    if (!m_SpawnRoutine.IsEmpty()) {
        StopRoutine(m_SpawnRoutine);
        m_SpawnRoutine = {};
    }
}

int SpawnManager::TotalZombiesToSpawn(int wave) const {
    const WaveData* data = m_WaveSource.waveAt(wave);
    return data != nullptr ? static_cast<int>(data->waveZombieType.size()) : 0;
}

// The wait also follows the last entry: three entries are handled 1.5 s apart, and IsSpawning
// stays true for about another 1.5 s.
engine::Routine SpawnManager::SpawnRoutine(WaveData wave) {
    while (m_SpawnedCount < static_cast<int>(wave.waveZombieType.size())) {
        // Resolved anew on each pass, because the spawner may disappear during the wait; the wave
        // then ends early.
        Spawner* spawner = m_Spawner.Get();
        if (spawner == nullptr) {
            co_return;
        }
        const ZombieType type = wave.waveZombieType[static_cast<std::size_t>(m_SpawnedCount)];
        const ZombieInfo* info = GetZombieInfo(type);
        const auto [spawnPoint, targetPoint] = spawner->RandomSpawnPoint();
        if (info == nullptr) {
            engine::Log::Error("Spawn manager: no record for {}; the zombie is left out", engine::EnumName(type));
        } else if (spawnPoint != nullptr && targetPoint != nullptr) {
            if (Zombie* zombie = TakeZombie()) {
                engine::Transform& transform = zombie->GetTransform();
                transform.SetPosition(spawnPoint->Position());
                transform.SetRotation(spawnPoint->Rotation());
                // The position is set before activation, so the zombie does not show up at its old
                // place. The event comes last, so listeners receive a zombie that already has its
                // data and target.
                zombie->GetSceneObject().SetActive(true);
                zombie->Init(ZombieData(*info), *targetPoint);
                EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_SPAWNED, *zombie);
            }
        }
        // Counts the entry even when nothing was spawned; otherwise a type without a record would
        // be retried forever. The count is therefore of entries handled, not of zombies on the
        // field.
        ++m_SpawnedCount;
        co_await m_SpawnWaitTime;
    }
}

// Leaves m_SpawnedCount alone, so these zombies do not count toward the wave. Returns nullptr when
// the type has no record or there is no object manager.
Zombie* SpawnManager::SpawnSingleZombie(ZombieType type, const engine::Vec3& startPosition,
                                        engine::Transform& targetPoint, AgentType agentType) {
    const ZombieInfo* info = GetZombieInfo(type);
    if (info == nullptr) {
        engine::Log::Error("Spawn manager: no record for {}; nothing spawns", engine::EnumName(type));
        return nullptr;
    }
    Zombie* zombie = TakeZombie();
    if (zombie == nullptr) {
        return nullptr;
    }
    zombie->GetTransform().SetPosition(startPosition);
    // Must follow SetPosition, because Face works from the zombie's current position.
    Face(zombie->GetTransform(), targetPoint.Position());
    zombie->GetSceneObject().SetActive(true);
    zombie->Init(ZombieData(*info), targetPoint, agentType);
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_SPAWNED, *zombie);
    return zombie;
}

void SpawnManager::RespawnZombie(Zombie& zombie, ZombieType type, const engine::Vec3& startPosition,
                                 engine::Transform& targetPoint, AgentType agentType) {
    // Looked up before anything is changed: without a record the zombie keeps its place and its
    // current life.
    const ZombieInfo* info = GetZombieInfo(type);
    if (info == nullptr) {
        engine::Log::Error("Spawn manager: no record for {}; the zombie is not respawned", engine::EnumName(type));
        return;
    }
    zombie.GetTransform().SetPosition(startPosition);
    Face(zombie.GetTransform(), targetPoint.Position());
    zombie.Init(ZombieData(*info), targetPoint, agentType);
}

std::pair<engine::Transform*, engine::Transform*> SpawnManager::GetBossPoints(int stageIndex) const {
    // Does not search for a spawner itself; it relies on an earlier FindSpawner.
    const Spawner* spawner = m_Spawner.Get();
    return spawner != nullptr ? spawner->GetBossStartTargetPoints(stageIndex)
                              : std::pair<engine::Transform*, engine::Transform*>{nullptr, nullptr};
}

Zombie* SpawnManager::TakeZombie() {
    if (ObjectManager* objects = Managers::ObjectManager.Get()) {
        return &objects->AvailableZombie();
    }
    engine::Log::Error("Spawn manager: no object manager holds the zombie pool");
    return nullptr;
}

// With the zombie at (0, 2, 0) and the target at (3, 5, 4), it looks at (3, 2, 4).
void SpawnManager::Face(engine::Transform& transform, const engine::Vec3& target) {
    const engine::Vec3 position = transform.Position();
    // Turn about the vertical only: a zombie stands upright whatever the heights.
    transform.LookAt({target.x, position.y, target.z});
}

} // namespace bulwark
