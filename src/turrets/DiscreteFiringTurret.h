#pragma once

#include "turrets/TurretBase.h"

namespace bulwark {

/// Single shots, each with a random clip of the entry's fire clips.
class DiscreteFiringTurret final : public TurretBase {
public:
    [[nodiscard]] FireType GetFireType() const noexcept override { return FireType::DISCRETE; }

protected:
    engine::Routine FireRoutine() override;
};

} // namespace bulwark
