#pragma once

#include <cstdint>
#include <vector>

namespace bulwark {

/// DailyTaskManager.DailyTaskSaveData: one daily task.
struct DailyTaskSaveData {
    std::int32_t id = 0; ///< the task's taskID
    std::int32_t currentProgress = 0;
    bool isCompleted = false; ///< the task has been claimed

    bool operator==(const DailyTaskSaveData&) const = default;
};

/// Save record of the daily-task manager (DailyTaskManager.DailyTaskManagerSaveData).
struct DailyTaskManagerSaveData {
    std::vector<DailyTaskSaveData> dailyTaskDatas; ///< one per catalogue task, in catalogue order
    std::int32_t dailyTaskCompletedBarProgress = 0; ///< 0 to 100
    std::int32_t lastFetchYear = 0;                 ///< date the tasks were last drawn
    std::int32_t lastFetchMonth = 0;                ///< 1 to 12
    std::int32_t lastFetchDay = 0;                  ///< day of the month
    bool hasClaimed = false;                        ///< the bar's prize was claimed

    bool operator==(const DailyTaskManagerSaveData&) const = default;
};

} // namespace bulwark
