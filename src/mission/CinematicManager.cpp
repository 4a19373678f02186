#include "mission/CinematicManager.h"

#include "core/NotImplementedError.h"
#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine CinematicManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Cinematic manager init started");
    engine::Log::Info("Cinematic manager init ended");
    m_Status = ManagerStatus::STARTED;
    co_return;
}

std::any CinematicManager::GetData() { throw NotImplementedError("CinematicManager::GetData"); }

engine::Routine CinematicManager::UpdateData(std::any /*data*/) { throw NotImplementedError("CinematicManager::UpdateData"); }

} // namespace bulwark
