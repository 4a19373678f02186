#pragma once

#include "core/ManagerBase.h"

namespace bulwark {

/// Achievement counters and tracks. Takes part in the loading protocol; the subsystem that owns it builds the rest.
class AchievementManager final : public ManagerBase {
public:
    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;
};

} // namespace bulwark
