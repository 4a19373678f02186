#include "mission/DefaultGameMode.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "mission/MissionManager.h"

namespace bulwark {

DefaultGameMode::~DefaultGameMode() {
    if (m_AddedListeners) {
        DefaultGameMode::RemoveListeners();
        m_AddedListeners = false;
    }
}

void DefaultGameMode::AddListeners() {
    GameMode::AddListeners();
    OnGameModeComplete.Add(this, [] {
        if (MissionManager* mission = Managers::MissionManager.Get()) {
            mission->OnWaveCleared();
        }
    });
    EventManager::AddListener(MissionEvents::ABORT_GAME, this, &DefaultGameMode::OnAbort);
}

void DefaultGameMode::Initialize() { StartSpawning(); }

void DefaultGameMode::OnZombieKilled(Zombie* zombie) {
    GameMode::OnZombieKilled(zombie);
    // Only a mode still running its wave may end it: a late kill after End must not clear twice.
    if (m_AddedListeners && AreAllZombiesDead()) {
        End();
    }
}

void DefaultGameMode::RemoveListeners() {
    GameMode::RemoveListeners();
    OnGameModeComplete.Remove(this);
    EventManager::RemoveListener(MissionEvents::ABORT_GAME, this, &DefaultGameMode::OnAbort);
}

void DefaultGameMode::OnAbort() {
    if (m_AddedListeners) {
        RemoveListeners();
        m_AddedListeners = false;
    }
}

} // namespace bulwark
