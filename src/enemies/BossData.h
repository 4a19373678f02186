#pragma once

#include "enemies/BossInfo.h"
#include "enemies/MobData.h"

#include <cstdint>

namespace bulwark {

/// The record of one boss fight.
class BossData : public MobData<BossInfo> {
public:
    BossData() = default;
    /// Health at `maxHealth`; the first attack is drawn by the boss when it is initialised.
    explicit BossData(const BossInfo& info) : MobData(info) {}

    /// The attack number of the next blow.
    std::int32_t CurrentAttackType = 0;

    /// The multiplier of `attackType`; 1 for a number the record does not know (never drawn).
    [[nodiscard]] float GetDamageMultiplier(std::int32_t attackType) const;
    /// Draws CurrentAttackType uniformly from [0, number of attacks) and returns it.
    std::int32_t UpdateAttackType();
};

} // namespace bulwark
