/*
 * Looks up and draws a boss's attacks from the multiplier map of its record.
 */
#include "enemies/BossData.h"

#include "engine/platform/Random.h"

namespace bulwark {

float BossData::GetDamageMultiplier(std::int32_t attackType) const {
    const auto found = data.attackTypeToDamageMultiplierMap.find(attackType);
    return found != data.attackTypeToDamageMultiplierMap.end() ? found->second : 1.0f;
}

std::int32_t BossData::UpdateAttackType() {
    // The map's size is the exclusive upper bound: three entries give 0, 1 or 2.
    CurrentAttackType =
        engine::Random::Range(0, static_cast<int>(data.attackTypeToDamageMultiplierMap.size()));
    return CurrentAttackType;
}

} // namespace bulwark
