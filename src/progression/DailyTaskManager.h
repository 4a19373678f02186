#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "progression/DailyTaskManagerSaveData.h"

#include "engine/platform/LocalDateTime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <cstdint>
#include <vector>

namespace bulwark {

class DailyTask;
class IDailyTaskScreen;
class Weapon;

/// Today's tasks: raises the task events from the game's events, watches the local date once a
/// second of real time and renews the tasks and the daily bar when it changes, drives the
/// screen's countdown, and saves the day as its DailyTaskManagerSaveData.
class DailyTaskManager final : public ManagerBase {
public:
    static constexpr std::int32_t maxDailyTaskCompletedBarProgress = 100;

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override;
    engine::Routine UpdateData(std::any data) override;

    /// A daily-task screen the manager may drive; it takes the last one for the current device
    /// class. The screen must outlive the manager or be removed first.
    void AddTaskScreen(IDailyTaskScreen& screen);
    void RemoveTaskScreen(IDailyTaskScreen& screen);
    [[nodiscard]] IDailyTaskScreen* TaskCanvas() const noexcept { return m_TaskCanvas; }

    /// The bar as a fraction of full, 0..1.
    [[nodiscard]] float DailyTaskCompletedBarProgressPercentage() const;
    [[nodiscard]] std::int32_t DailyTaskCompletedBarProgress() const noexcept { return dailyTaskCompletedBarProgress; }
    /// A task was claimed: the bar rises by its share (to 100 at most) and the game is saved.
    void OnDailyTaskCompleted(const DailyTask& task);
    /// Every catalogue task back to no progress and not claimed; the bar to 0.
    void ResetTasks();

protected:
    void OnFrame() override; // the developer key L

private:
    /// No weapon held yet in this run of the save.
    static constexpr int NO_WEAPON = -1;

    /// The last added screen for the current device class, or nullptr.
    [[nodiscard]] IDailyTaskScreen* CurrentTaskScreen() const;
    /// The date test: true when `now` is another date than the one the tasks were issued on.
    [[nodiscard]] bool IsAnotherDay(const engine::LocalDateTime& now) const noexcept;
    /// Today's tasks from nothing, issued on `now`'s date, the bar empty and its prize unclaimed.
    void IssueNewTasks(const engine::LocalDateTime& now);
    /// The saved day: each catalogue task from its record, the bar and the bar prize's flag.
    void RestoreDay(const DailyTaskManagerSaveData& record);
    /// Hands `screen` the day's bar, the bar prize's flag and the time of day.
    void ShowDayOn(IDailyTaskScreen& screen, const engine::LocalDateTime& now) const;
    void SetFetchDate(const engine::LocalDateTime& now) noexcept;
    /// Once a second of real time, for the manager's life: renews the tasks at a date change and
    /// drives the screen's countdown.
    engine::Routine CheckFetchTimeRoutine();

    /// "ON_WEAPON_CHANGED" when the player's own weapon in hand becomes another one.
    void OnGunEquipped(Weapon& weapon);

    const engine::WaitForSecondsRealtime secondsWaiter{1.0f};
    engine::RoutineHandle m_FetchTimeRoutine;
    /// The bar prize's claimed flag while no screen holds it.
    bool m_HasClaimed = false;
    /// The player's own weapon last put in hand; a task event only when another one is equipped.
    int m_LastEquippedWeaponId = NO_WEAPON;
    std::vector<IDailyTaskScreen*> m_TaskScreens;
    IDailyTaskScreen* m_TaskCanvas = nullptr;
    std::int32_t dailyTaskCompletedBarProgress = 0;
    std::int32_t lastFetchMonth = 0;
    std::int32_t lastFetchDay = 0;
    std::int32_t lastFetchYear = 0;
    std::vector<EventSubscription> m_Subscriptions;
};

} // namespace bulwark
