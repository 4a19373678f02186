#include "enemies/SpawnManager.h"

#include "core/NotImplementedError.h"
#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine SpawnManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Spawn manager init started");
    engine::Log::Info("Spawn manager init ended");
    m_Status = ManagerStatus::STARTED;
    co_return;
}

std::any SpawnManager::GetData() { throw NotImplementedError("SpawnManager::GetData"); }

engine::Routine SpawnManager::UpdateData(std::any /*data*/) { throw NotImplementedError("SpawnManager::UpdateData"); }

} // namespace bulwark
