#pragma once

#include "core/ManagerBase.h"

namespace bulwark {

/// The life of a stage and its waves. Takes part in the loading protocol; the subsystem that owns it builds the rest.
class MissionManager final : public ManagerBase {
public:
    /// Places the saved turrets on their slots after the map has loaded.
    void SetupTurrets();
    /// True while play is paused (time scale 0).
    [[nodiscard]] bool IsPaused() const noexcept { return m_IsPaused; }
    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

private:
    bool m_IsPaused = false;
};

} // namespace bulwark
