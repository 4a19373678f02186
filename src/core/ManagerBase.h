#pragma once

#include "core/IGameManager.h"
#include "core/ManagerStatus.h"

#include "engine/scene/Component.h"

namespace bulwark {

/// Component base of every manager: holds the loading status and answers IsReady and GetStatus.
class ManagerBase : public engine::Component, public IGameManager {
public:
    [[nodiscard]] ManagerStatus GetStatus() const override { return m_Status; }
    [[nodiscard]] bool IsReady() const override { return m_Status == ManagerStatus::STARTED; }

protected:
    ManagerStatus m_Status = ManagerStatus::NOT_INIT;
};

} // namespace bulwark
