#pragma once

#include "core/ManagerBase.h"

namespace bulwark {

/// Per-stage statistics. Takes part in the loading protocol; the subsystem that owns it builds the rest.
class StatisticsManager : public ManagerBase {
public:
    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;
};

} // namespace bulwark
