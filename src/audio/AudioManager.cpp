#include "audio/AudioManager.h"

#include "core/NotImplementedError.h"
#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine AudioManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Audio Manager Started");
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

std::any AudioManager::GetData() { return m_Volume; }

engine::Routine AudioManager::UpdateData(std::any /*data*/) { throw NotImplementedError("AudioManager::UpdateData"); }

} // namespace bulwark
