#include "mission/StatisticsManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine StatisticsManager::Init() {
    m_Status = ManagerStatus::LOADING;
    m_Status = ManagerStatus::STARTED;
    co_return;
}

// The save record joins with the subsystem that owns it; until then there is nothing to save.
std::any StatisticsManager::GetData() { return {}; }

engine::Routine StatisticsManager::UpdateData(std::any /*data*/) { co_return; }

} // namespace bulwark
