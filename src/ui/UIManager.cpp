#include "ui/UIManager.h"

#include "core/NotImplementedError.h"
#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine UIManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("UI manager init started");
    engine::Log::Info("UI manager init ended");
    m_Status = ManagerStatus::STARTED;
    co_return;
}

std::any UIManager::GetData() { return {}; }

engine::Routine UIManager::UpdateData(std::any /*data*/) { throw NotImplementedError("UIManager::UpdateData"); }

} // namespace bulwark
