#pragma once

#include "core/ManagerBase.h"

namespace bulwark {

/// Sound effects, music and ambiance. Takes part in the loading protocol; the subsystem that owns it builds the rest.
class AudioManager final : public ManagerBase {
public:
    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

private:
    float m_Volume = 1.0f;
};

} // namespace bulwark
