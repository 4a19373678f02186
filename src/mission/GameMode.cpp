/*
 * Builds the rules of a wave from JSON data and runs the part that the modes share: resetting the
 * counters, listening for zombies and ending. Load hands waves that name the same asset one shared
 * object, counters included. Setup resets and subscribes before Initialize, so zombies spawned
 * from there on are counted; their events reach the virtual counting methods through private
 * handlers. A subclass decides when the wave is over and calls End, which runs the completion
 * callbacks.
 */
#include "mission/GameMode.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/ZombieEvents.h"
#include "mission/BossGameMode.h"
#include "mission/DefaultGameMode.h"
#include "mission/EnemyLink.h"
#include "enemies/Zombie.h"
#include "mission/MissionManager.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace bulwark {

namespace {

// The asset wrapper the resource cache keeps: one shared mode per file.
struct GameModeAsset {
    std::shared_ptr<GameMode> mode;
    static GameModeAsset FromJson(const engine::JsonReader& reader) { return {GameMode::Create(reader)}; }
};

} // namespace

void GameMode::CallbackList::Add(const void* key, std::function<void()> callback) {
    m_Entries.push_back({key, std::move(callback)});
}

void GameMode::CallbackList::Remove(const void* key) {
    // Searches backwards for the newest entry. The base() of a reverse iterator lies one past its
    // element, hence the extra step: with keys A, B, A, removing A erases index 2 and keeps index
    // 0.
    const auto found = std::find_if(m_Entries.rbegin(), m_Entries.rend(), [key](const Entry& entry) { return entry.key == key; });
    if (found != m_Entries.rend()) {
        m_Entries.erase(std::next(found).base());
    }
}

void GameMode::CallbackList::Invoke() const {
    // A callback may change the list (the mission starts the next wave); call a snapshot.
    const std::vector<Entry> snapshot = m_Entries;
    for (const Entry& entry : snapshot) {
        entry.callback();
    }
}

GameMode::~GameMode() = default;

std::shared_ptr<GameMode> GameMode::Load(std::string_view path) {
    const auto& asset = engine::Resources::Load<GameModeAsset>(path);
    asset.Value.mode->m_Name = asset.Name;
    return asset.Value.mode;
}

std::shared_ptr<GameMode> GameMode::Create(const engine::JsonReader& reader) {
    const auto type = reader.Required<std::string>("type");
    std::shared_ptr<GameMode> mode;
    if (type == "DefaultGameMode") {
        mode = std::make_shared<DefaultGameMode>();
    } else if (type == "BossGameMode") {
        mode = std::make_shared<BossGameMode>();
    } else {
        // The bonus modes (BonusGameMode, FreeShootGameMode, HelicopterGameMode) join with the bonus stages.
        reader.Fail("type", "unknown game mode \"" + type + "\" (expected DefaultGameMode or BossGameMode)");
    }
    // Relies on Fail not returning: for an unknown type, mode is still null at this point.
    mode->ReadFields(reader);
    mode->m_Name = reader.AssetName();
    return mode;
}

void GameMode::ReadFields(const engine::JsonReader& reader) {
    maxVisibleZombieCount = reader.Optional<int>("maxVisibleZombieCount", 0);
    if (maxVisibleZombieCount < 0) {
        reader.Fail("maxVisibleZombieCount", "must be at least 0");
    }
}

void GameMode::Setup() {
    PreInitialize();
    Initialize();
    PostInitialize();
}

bool GameMode::AreAllZombiesDead() const {
    const MissionManager* mission = Managers::MissionManager.Get();
    const int wave = mission != nullptr ? mission->CurrentPlayedWave() : 0;
    // With a type list of 12 zombies this turns true at the 12th kill; a wave of 0 zombies counts
    // as dead from the start.
    return m_ZombiesKilled >= enemy_link::TotalZombiesToSpawn(wave);
}

void GameMode::PreInitialize() {
    m_CurrentZombieCount = 0;
    m_ZombiesKilled = 0;
    // A mode set up again while it still listens must not register twice: DefaultGameMode would
    // add a second completion callback and report one cleared wave two times.
    if (!HasListeners()) {
        AddListeners();
    }
}

void GameMode::AddListeners() {
    m_Subscriptions = {
        EventManager::Subscribe(ZombieEvents::ZOMBIE_SPAWNED, this, &GameMode::HandleZombieSpawned),
        EventManager::Subscribe(ZombieEvents::ZOMBIE_KILLED, this, &GameMode::HandleZombieKilled),
    };
}

void GameMode::RemoveListeners() { m_Subscriptions.Reset(); }

void GameMode::OnZombieSpawned(Zombie* /*zombie*/) { ++m_CurrentZombieCount; }

void GameMode::OnZombieKilled(Zombie* /*zombie*/) {
    --m_CurrentZombieCount;
    ++m_ZombiesKilled;
}

void GameMode::HandleZombieSpawned(Zombie& zombie) { OnZombieSpawned(&zombie); }

// The virtual call lets an override act on bus events; DefaultGameMode checks there whether the
// wave is over.
void GameMode::HandleZombieKilled(Zombie& zombie) { OnZombieKilled(&zombie); }

void GameMode::End() {
    OnGameModeComplete.Invoke();
    RemoveListeners();
}

} // namespace bulwark
