#include "progression/DailyTaskManager.h"

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "core/events/DailyTaskEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/SaveEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Zombie.h"
#include "progression/DailyTask.h"
#include "progression/IDailyTaskScreen.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/TypeName.h"

#include <algorithm>
#include <string>
#include <utility>

namespace bulwark {

using engine::Log;

// ---- start-up and the save ----------------------------------------------------------------------

engine::Routine DailyTaskManager::Init() {
    m_Status = ManagerStatus::LOADING;
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    m_TaskCanvas = CurrentTaskScreen();
    Log::Info("Daily Task Manager Started");
    (void)DailyTask::Catalogue();

    // A second Init (after a reset) replaces these rather than adding to them.
    m_Subscriptions.clear();
    m_Subscriptions.push_back(EventManager::Subscribe<Zombie&>(
        ZombieEvents::ZOMBIE_KILLED, [](Zombie&) { EventManager::NotifyEvent(DailyTaskEvents::ON_KILL_MADE); }));
    m_Subscriptions.push_back(EventManager::Subscribe<Weapon&>(
        GunEvents::GUN_FIRED, [](Weapon&) { EventManager::NotifyEvent(DailyTaskEvents::ON_BULLET_FIRED); }));
    m_Subscriptions.push_back(EventManager::Subscribe<int>(
        MissionEvents::WAVE_CLEARED, [](int) { EventManager::NotifyEvent(DailyTaskEvents::ON_WAVE_CLEARED); }));
    m_Subscriptions.push_back(EventManager::Subscribe<int>(
        MissionEvents::START_NEW_WAVE, [](int) { EventManager::NotifyEvent(DailyTaskEvents::ON_WAVE_STARTED); }));
    // Gifts count: a weapon in the hands is a weapon got.
    m_Subscriptions.push_back(EventManager::Subscribe<WeaponInfo&, bool>(
        GunEvents::GUN_PURCHASED,
        [](WeaponInfo&, bool) { EventManager::NotifyEvent(DailyTaskEvents::ON_WEAPON_PURCHASED); }));
    m_Subscriptions.push_back(EventManager::Subscribe<std::string>(
        AdEvents::REWARDED_AD_WATCHED,
        [](const std::string&) { EventManager::NotifyEvent(DailyTaskEvents::ON_REWARDED_AD_WATCHED); }));
    m_Subscriptions.push_back(EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &DailyTaskManager::OnGunEquipped));

    m_Status = ManagerStatus::STARTED;
}

engine::Routine DailyTaskManager::UpdateData(std::any data) {
    const engine::LocalDateTime now = engine::Clock::Now();
    // The load equips the saved weapon; that is no change of weapon.
    m_LastEquippedWeaponId = NO_WEAPON;

    const auto* record = std::any_cast<DailyTaskManagerSaveData>(&data);
    if (record == nullptr && data.has_value()) {
        Log::Error("DailyTaskState is a {}, not a DailyTaskManagerSaveData; today's tasks start afresh",
                   engine::ReadableTypeName(data.type()));
    }
    if (record != nullptr) {
        lastFetchYear = record->lastFetchYear;
        lastFetchMonth = record->lastFetchMonth;
        lastFetchDay = record->lastFetchDay;
    }
    if (record == nullptr || IsAnotherDay(now)) {
        IssueNewTasks(now);
    } else {
        RestoreDay(*record);
    }

    for (IDailyTaskScreen* screen : m_TaskScreens) {
        if (screen->IsForCurrentDevice()) {
            screen->RefillSlots();
        }
    }
    if (m_TaskCanvas != nullptr) {
        ShowDayOn(*m_TaskCanvas, now);
    }
    StopRoutine(m_FetchTimeRoutine);
    m_FetchTimeRoutine = StartRoutine(CheckFetchTimeRoutine());
    co_return;
}

std::any DailyTaskManager::GetData() {
    DailyTaskManagerSaveData record;
    for (const std::shared_ptr<DailyTask>& task : DailyTask::Catalogue()) {
        record.dailyTaskDatas.push_back(task->GetSaveData());
    }
    record.dailyTaskCompletedBarProgress = dailyTaskCompletedBarProgress;
    if (lastFetchYear == 0) {
        // Asked before any day was issued: the tasks stand as new, so they count as today's.
        const engine::LocalDateTime now = engine::Clock::Now();
        record.lastFetchYear = now.Year;
        record.lastFetchMonth = now.Month;
        record.lastFetchDay = now.Day;
    } else {
        record.lastFetchYear = lastFetchYear;
        record.lastFetchMonth = lastFetchMonth;
        record.lastFetchDay = lastFetchDay;
    }
    record.hasClaimed = m_TaskCanvas != nullptr ? m_TaskCanvas->HasClaimed() : m_HasClaimed;
    return record;
}

void DailyTaskManager::IssueNewTasks(const engine::LocalDateTime& now) {
    for (const std::shared_ptr<DailyTask>& task : DailyTask::Catalogue()) {
        task->Init();
    }
    SetFetchDate(now);
    dailyTaskCompletedBarProgress = 0;
    m_HasClaimed = false;
    Log::Info("Daily tasks issued for {:04}-{:02}-{:02}", now.Year, now.Month, now.Day);
}

void DailyTaskManager::RestoreDay(const DailyTaskManagerSaveData& record) {
    // Matched by id, not by place, so a catalogue that changed since the save gives no task another
    // one's progress; a task the save lacks starts today from nothing, and counts like the others.
    for (const std::shared_ptr<DailyTask>& task : DailyTask::Catalogue()) {
        const auto saved = std::find_if(record.dailyTaskDatas.begin(), record.dailyTaskDatas.end(),
                                        [&task](const DailyTaskSaveData& data) { return data.id == task->TaskID(); });
        if (saved != record.dailyTaskDatas.end()) {
            task->Init(*saved);
        } else {
            task->Init();
        }
    }
    dailyTaskCompletedBarProgress =
        std::clamp(record.dailyTaskCompletedBarProgress, 0, maxDailyTaskCompletedBarProgress);
    m_HasClaimed = record.hasClaimed;
}

void DailyTaskManager::ShowDayOn(IDailyTaskScreen& screen, const engine::LocalDateTime& now) const {
    screen.SetHasClaimed(m_HasClaimed);
    screen.UpdateClock(now.Hour, now.Minute, now.Second);
    screen.UpdateProgressBar(DailyTaskCompletedBarProgressPercentage());
}

// ---- the date watch -----------------------------------------------------------------------------

bool DailyTaskManager::IsAnotherDay(const engine::LocalDateTime& now) const noexcept {
    // Any difference counts, an earlier date too: a clock put back also gets new tasks.
    return now.Year != lastFetchYear || now.Month != lastFetchMonth || now.Day != lastFetchDay;
}

void DailyTaskManager::SetFetchDate(const engine::LocalDateTime& now) noexcept {
    lastFetchYear = now.Year;
    lastFetchMonth = now.Month;
    lastFetchDay = now.Day;
}

engine::Routine DailyTaskManager::CheckFetchTimeRoutine() {
    for (;;) {
        co_await secondsWaiter;
        const engine::LocalDateTime now = engine::Clock::Now();
        if (IsAnotherDay(now)) {
            ResetTasks();
            SetFetchDate(now);
            m_HasClaimed = false;
            Log::Info("Daily tasks renewed for {:04}-{:02}-{:02}", now.Year, now.Month, now.Day);
            if (m_TaskCanvas != nullptr) {
                m_TaskCanvas->ResetProgress();
                m_TaskCanvas->UpdateProgressBar(0.0f);
                m_TaskCanvas->UpdateClock(now.Hour, now.Minute, now.Second);
            }
        }
        if (m_TaskCanvas != nullptr) {
            if (m_TaskCanvas->IsOpen()) {
                m_TaskCanvas->UpdateClock(now.Hour, now.Minute, now.Second);
            } else {
                m_TaskCanvas->UpdateClockValues(now.Hour, now.Minute);
            }
        }
    }
}

// ---- the bar ------------------------------------------------------------------------------------

float DailyTaskManager::DailyTaskCompletedBarProgressPercentage() const {
    return std::clamp(static_cast<float>(dailyTaskCompletedBarProgress) /
                          static_cast<float>(maxDailyTaskCompletedBarProgress),
                      0.0f, 1.0f);
}

void DailyTaskManager::OnDailyTaskCompleted(const DailyTask& task) {
    dailyTaskCompletedBarProgress =
        std::clamp(dailyTaskCompletedBarProgress + task.DailyProgressBarIncreaseUponCompletion(), 0,
                   maxDailyTaskCompletedBarProgress);
    if (m_TaskCanvas != nullptr) {
        m_TaskCanvas->UpdateProgressBar(DailyTaskCompletedBarProgressPercentage());
    }
    // A claim is saved at once, so it can never be claimed again after a crash.
    EventManager::NotifyEvent(SaveEvents::SAVE_GAME_STATE);
}

void DailyTaskManager::ResetTasks() {
    for (const std::shared_ptr<DailyTask>& task : DailyTask::Catalogue()) {
        task->ResetTask();
    }
    dailyTaskCompletedBarProgress = 0;
}

// ---- screens ------------------------------------------------------------------------------------

void DailyTaskManager::AddTaskScreen(IDailyTaskScreen& screen) {
    if (std::find(m_TaskScreens.begin(), m_TaskScreens.end(), &screen) == m_TaskScreens.end()) {
        m_TaskScreens.push_back(&screen);
    }
    if (m_Status == ManagerStatus::NOT_INIT) {
        return; // Init takes its pick when every screen is there
    }
    IDailyTaskScreen* const previous = m_TaskCanvas;
    m_TaskCanvas = CurrentTaskScreen();
    // A screen that comes after the day was restored still gets to show it.
    if (m_TaskCanvas != previous && m_TaskCanvas != nullptr && lastFetchYear != 0) {
        ShowDayOn(*m_TaskCanvas, engine::Clock::Now());
    }
}

void DailyTaskManager::RemoveTaskScreen(IDailyTaskScreen& screen) {
    std::erase(m_TaskScreens, &screen);
    if (m_TaskCanvas == &screen) {
        // The flag lives on in the manager until another screen takes it.
        m_HasClaimed = screen.HasClaimed();
        m_TaskCanvas = CurrentTaskScreen();
        if (m_TaskCanvas != nullptr && lastFetchYear != 0) {
            ShowDayOn(*m_TaskCanvas, engine::Clock::Now());
        }
    }
}

IDailyTaskScreen* DailyTaskManager::CurrentTaskScreen() const {
    for (auto it = m_TaskScreens.rbegin(); it != m_TaskScreens.rend(); ++it) {
        if ((*it)->IsForCurrentDevice()) {
            return *it;
        }
    }
    return nullptr;
}

// ---- events -------------------------------------------------------------------------------------

void DailyTaskManager::OnGunEquipped(Weapon& weapon) {
    // The bonus stages' mounted guns are lent, not chosen; the weapon given back after them is the
    // one held before, so neither way is a change.
    if (weapon.WeaponClassGroup() == WeaponClassGroup::COUNT) {
        return;
    }
    const int previous = std::exchange(m_LastEquippedWeaponId, weapon.WeaponID());
    if (previous != NO_WEAPON && previous != weapon.WeaponID()) {
        EventManager::NotifyEvent(DailyTaskEvents::ON_WEAPON_CHANGED);
    }
}

void DailyTaskManager::OnFrame() {
    // Developer shortcut: a kill for the daily kill task.
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
        EventManager::NotifyEvent(DailyTaskEvents::ON_KILL_MADE);
    }
}

} // namespace bulwark
