#pragma once

#include "mission/GameMode.h"

namespace bulwark {

/// Ordinary waves: starts the spawning and ends the wave when every zombie of it is dead.
class DefaultGameMode : public GameMode {
public:
    void OnZombieKilled(Zombie* zombie) override;

protected:
    void AddListeners() override;
    void Initialize() override;
    void RemoveListeners() override;

private:
    void OnAbort();

    EventSubscription m_AbortSubscription;
};

} // namespace bulwark
