#include "economy/InventoryManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine InventoryManager::Init() {
    m_Status = ManagerStatus::LOADING;
    engine::Log::Info("Inventory manager init started");
    engine::Log::Info("Inventory manager init ended");
    m_Status = ManagerStatus::STARTED;
    co_return;
}

// The save record joins with the subsystem that owns it; until then there is nothing to save.
std::any InventoryManager::GetData() { return {}; }

engine::Routine InventoryManager::UpdateData(std::any /*data*/) { co_return; }

} // namespace bulwark
