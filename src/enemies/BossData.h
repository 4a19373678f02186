#pragma once

#include "enemies/BossInfo.h"

#include <cstdint>

namespace bulwark {

/// The record of one boss fight.
class BossData {
public:
    BossData() = default;
    /// Health at `maxHealth`; the first attack is drawn by the boss when it is initialised.
    explicit BossData(const BossInfo& info) : data(info), Health(info.maxHealth) {}

    BossInfo data;
    std::int32_t Health = 0;
    /// The attack number of the next blow.
    std::int32_t CurrentAttackType = 0;

    /// The multiplier of `attackType`; 1 for a number the record does not know (never drawn).
    [[nodiscard]] float GetDamageMultiplier(std::int32_t attackType) const;
    /// Draws CurrentAttackType uniformly from [0, number of attacks) and returns it.
    std::int32_t UpdateAttackType();

    [[nodiscard]] std::int32_t MaxHealth() const noexcept { return data.maxHealth; }
    [[nodiscard]] std::int32_t MoveSpeed() const noexcept { return data.moveSpeed; }
    [[nodiscard]] std::int32_t KillReward() const noexcept { return data.killReward; }
    [[nodiscard]] std::int32_t Damage() const noexcept { return data.damage; }
    [[nodiscard]] std::int32_t HeadDefence() const noexcept { return data.headDefence; }
    [[nodiscard]] std::int32_t BodyDefence() const noexcept { return data.bodyDefence; }
    [[nodiscard]] std::int32_t LegDefence() const noexcept { return data.legDefence; }
    [[nodiscard]] bulwark::HealthBarColor HealthBarColor() const noexcept { return data.healthBarColor; }
    [[nodiscard]] float Height() const noexcept { return data.zombieHeight; }
};

} // namespace bulwark
