#pragma once

#include "enemies/MobData.h"
#include "enemies/ZombieInfo.h"

#include <cstdint>
#include <utility>

namespace bulwark {

/// The record of one spawned zombie: its type record, its health and the variants chosen for it.
/// Created fresh at every spawn.
class ZombieData : public MobData<ZombieInfo> {
public:
    ZombieData() = default;
    /// Stores `info` and calls ResetData.
    explicit ZombieData(const ZombieInfo& info);

    /// Health back to the maximum; walk and attack variants drawn again (shared random numbers).
    void ResetData();

    /// A WalkType value.
    std::int32_t WalkAnimationIndex = 0;
    /// An AttackType value; changes when the zombie loses an arm.
    std::int32_t AttackAnimationIndex = 0;

    [[nodiscard]] bulwark::ZombieType ZombieType() const noexcept { return data.zombieType; }
    [[nodiscard]] bool IsRunning() const noexcept { return data.isRunning; }
    /// (minZombieModelIntervalIndex, maxZombieModelIntervalIndex).
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> ModelInterval() const noexcept {
        return {data.minZombieModelIntervalIndex, data.maxZombieModelIntervalIndex};
    }
};

} // namespace bulwark
