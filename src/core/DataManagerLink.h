#pragma once

// The save manager is built in core/save/. Until it lands, a stand-in with the same name takes its
// place in the loading protocol so the start-up completes: it logs the save manager's lines and
// becomes ready at once, reading and feeding nothing.
#if __has_include("core/save/DataManager.h")
#include "core/save/DataManager.h"
#else
#include "core/ManagerBase.h"
#include "core/NotImplementedError.h"

#include "engine/platform/Log.h"

namespace bulwark {

class DataManager final : public ManagerBase {
public:
    engine::Routine Init() override {
        m_Status = ManagerStatus::LOADING;
        engine::Log::Info("Data manager init started");
        engine::Log::Info("Data manager init ended");
        m_Status = ManagerStatus::STARTED;
        co_return;
    }
    [[nodiscard]] std::any GetData() override { throw NotImplementedError("DataManager::GetData"); }
    engine::Routine UpdateData(std::any /*data*/) override { throw NotImplementedError("DataManager::UpdateData"); }
};

} // namespace bulwark
#endif
