#pragma once

#include <cstdint>
#include <vector>

namespace bulwark {

/// Save record of the achievement manager (AchievementManager.AchievementSaveData): the counters in
/// the manager's order, then the claimed level of each track by AchievementIdentifier.
struct AchievementSaveData {
    std::int32_t maxReachedLevel = 0;
    std::int32_t totalSpentChip = 0;
    std::int32_t totalEarnedChip = 0;
    std::int32_t maxChipEarnedInOneGo = 0;
    std::int32_t maxChipHeldAtOnce = 0;
    std::int32_t killCount = 0;
    std::int32_t weaponBuyCount = 0;
    std::int32_t turretBuyCount = 0;
    std::int32_t turretUpgradeCount = 0;
    std::int32_t turretSellCount = 0;
    std::vector<std::int32_t> achievementLevels;

    bool operator==(const AchievementSaveData&) const = default;
};

} // namespace bulwark
