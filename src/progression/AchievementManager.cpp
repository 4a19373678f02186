#include "progression/AchievementManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine AchievementManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Achievement Manager Started");
    m_Status = ManagerStatus::STARTED;
    co_return;
}

// The save record joins with the subsystem that owns it; until then there is nothing to save.
std::any AchievementManager::GetData() { return {}; }

engine::Routine AchievementManager::UpdateData(std::any /*data*/) { co_return; }

} // namespace bulwark
