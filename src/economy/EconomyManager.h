#pragma once

#include "core/ManagerBase.h"

namespace bulwark {

/// The money. Takes part in the loading protocol; the subsystem that owns it builds the rest.
class EconomyManager final : public ManagerBase {
public:
    [[nodiscard]] int CurrentMoney() const noexcept { return m_Money; }
    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

private:
    int m_Money = 0;
};

} // namespace bulwark
