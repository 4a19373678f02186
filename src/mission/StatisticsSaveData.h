#pragma once

#include <cstdint>

namespace bulwark {

/// StatisticsManager.GeneralStatistics: totals over all play.
struct GeneralStatistics {
    std::int32_t zombieKilled = 0;
    std::int32_t bossKilled = 0;
    std::int32_t headshotCount = 0;
    std::int32_t moneyGained = 0;

    bool operator==(const GeneralStatistics&) const = default;
};

/// StatisticsManager.StageStatistic: the current stage.
struct StageStatistic {
    std::int32_t zombieKilled = 0;
    std::int32_t bossKilled = 0;
    std::int32_t headshotCount = 0;
    std::int32_t moneyGained = 0;
    std::int32_t stageReward = 0;

    bool operator==(const StageStatistic&) const = default;
};

/// Save record of the statistics manager (StatisticsManager.StatisticsSaveData).
struct StatisticsSaveData {
    GeneralStatistics generalStats;
    StageStatistic stageStats;

    bool operator==(const StatisticsSaveData&) const = default;
};

} // namespace bulwark
