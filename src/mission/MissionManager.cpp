#include "mission/MissionManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine MissionManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Mission Manager Started");
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

// The save record joins with the subsystem that owns it; until then there is nothing to save.
std::any MissionManager::GetData() { return {}; }

engine::Routine MissionManager::UpdateData(std::any /*data*/) { co_return; }

void MissionManager::SetupTurrets() {
    // The saved turrets are set up here once turret slots exist.
}

} // namespace bulwark
