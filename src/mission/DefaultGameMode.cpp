#include "mission/DefaultGameMode.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "mission/EnemyLink.h"
#include "mission/MissionManager.h"

namespace bulwark {

void DefaultGameMode::AddListeners() {
    GameMode::AddListeners();
    OnGameModeComplete.Add(this, [] {
        if (MissionManager* mission = Managers::MissionManager.Get()) {
            mission->OnWaveCleared();
        }
    });
    m_AbortSubscription = EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &DefaultGameMode::OnAbort);
}

void DefaultGameMode::Initialize() { enemy_link::StartNewWave(); }

void DefaultGameMode::OnZombieKilled(Zombie* zombie) {
    GameMode::OnZombieKilled(zombie);
    // Only a mode still running its wave may end it: a late kill after End must not clear twice.
    if (HasListeners() && AreAllZombiesDead()) {
        End();
    }
}

void DefaultGameMode::RemoveListeners() {
    GameMode::RemoveListeners();
    OnGameModeComplete.Remove(this);
    m_AbortSubscription.Reset();
}

void DefaultGameMode::OnAbort() {
    if (HasListeners()) {
        RemoveListeners();
    }
}

} // namespace bulwark
