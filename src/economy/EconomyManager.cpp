#include "economy/EconomyManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine EconomyManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Economy Manager Started");
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

std::any EconomyManager::GetData() { return m_Money; }

engine::Routine EconomyManager::UpdateData(std::any data) {
    if (const int* money = std::any_cast<int>(&data)) {
        m_Money = *money;
    }
    co_return;
}

} // namespace bulwark
