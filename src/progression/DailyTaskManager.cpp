#include "progression/DailyTaskManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine DailyTaskManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Daily Task Manager Started");
    m_Status = ManagerStatus::STARTED;
    co_return;
}

// The save record joins with the subsystem that owns it; until then there is nothing to save.
std::any DailyTaskManager::GetData() { return {}; }

engine::Routine DailyTaskManager::UpdateData(std::any /*data*/) { co_return; }

} // namespace bulwark
