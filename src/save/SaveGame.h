#pragma once

#include "economy/InventoryData.h"
#include "mission/MissionSaveData.h"
#include "mission/StatisticsSaveData.h"
#include "progression/AchievementSaveData.h"
#include "progression/DailyTaskManagerSaveData.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace bulwark {

/// The content of the save file: one optional record per manager. An absent entry means that
/// manager has no saved record and starts from its defaults.
struct SaveGame {
    static constexpr std::string_view ACHIEVEMENT_STATE = "AchievementState";
    static constexpr std::string_view DAILY_TASK_STATE = "DailyTaskState";
    static constexpr std::string_view INVENTORY_STATE = "InventoryState";
    static constexpr std::string_view MISSION_STATE = "MissionState";
    static constexpr std::string_view ECONOMY_STATE = "EconomyState";
    static constexpr std::string_view STATISTICS_STATE = "StatisticsState";

    std::optional<AchievementSaveData> achievementState;
    std::optional<DailyTaskManagerSaveData> dailyTaskState;
    std::optional<InventoryData> inventoryState;
    std::optional<MissionSaveData> missionState;
    std::optional<std::int32_t> economyState; ///< the money
    std::optional<StatisticsSaveData> statisticsState;

    bool operator==(const SaveGame&) const = default;
};

} // namespace bulwark
