#pragma once

#include "enemies/ZombieInfo.h"

#include <cstdint>
#include <utility>

namespace bulwark {

/// The record of one spawned zombie: its type record, its health and the variants chosen for it.
/// Created fresh at every spawn.
class ZombieData {
public:
    ZombieData() = default;
    /// Stores `info` and calls ResetData.
    explicit ZombieData(const ZombieInfo& info);

    /// Health back to the maximum; walk and attack variants drawn again (shared random numbers).
    void ResetData();

    /// The type record (a copy: it never changes).
    ZombieInfo data;
    /// Remaining health; written by the zombie only.
    std::int32_t Health = 0;
    /// A WalkType value.
    std::int32_t WalkAnimationIndex = 0;
    /// An AttackType value; changes when the zombie loses an arm.
    std::int32_t AttackAnimationIndex = 0;

    [[nodiscard]] bulwark::ZombieType ZombieType() const noexcept { return data.zombieType; }
    [[nodiscard]] std::int32_t MaxHealth() const noexcept { return data.maxHealth; }
    [[nodiscard]] std::int32_t MoveSpeed() const noexcept { return data.moveSpeed; }
    [[nodiscard]] std::int32_t KillReward() const noexcept { return data.killReward; }
    [[nodiscard]] std::int32_t Damage() const noexcept { return data.damage; }
    [[nodiscard]] std::int32_t HeadDefence() const noexcept { return data.headDefence; }
    [[nodiscard]] std::int32_t BodyDefence() const noexcept { return data.bodyDefence; }
    [[nodiscard]] std::int32_t LegDefence() const noexcept { return data.legDefence; }
    [[nodiscard]] bool IsRunning() const noexcept { return data.isRunning; }
    [[nodiscard]] bulwark::HealthBarColor HealthBarColor() const noexcept { return data.healthBarColor; }
    [[nodiscard]] float Height() const noexcept { return data.zombieHeight; }
    /// (minZombieModelIntervalIndex, maxZombieModelIntervalIndex).
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> ModelInterval() const noexcept {
        return {data.minZombieModelIntervalIndex, data.maxZombieModelIntervalIndex};
    }
};

} // namespace bulwark
