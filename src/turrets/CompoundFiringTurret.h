#pragma once

#include "turrets/TurretBase.h"

namespace bulwark {

/// Single shots without a sound of their own (the swarm it launches plays its clips).
class CompoundFiringTurret final : public TurretBase {
public:
    [[nodiscard]] FireType GetFireType() const noexcept override { return FireType::COMPOUND; }

protected:
    engine::Routine FireRoutine() override;
};

} // namespace bulwark
