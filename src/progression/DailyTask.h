#pragma once

#include "core/EventSubscription.h"
#include "progression/Achievement.h"
#include "progression/DailyTaskManagerSaveData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

class Prize;

/// Designer label of a daily task; the task is bound to its event by `selectedEventIndex` alone.
enum class DailyTaskType : std::int32_t {
    KILL = 0,
    WAVE = 1,
    WATCH_REWARDED = 2,
    FIRE_BULLET = 3,
    PURCHASE_WEAPON = 4,
    START_A_WAVE = 5,
    COUNT = 6,
};

/// A goal for today: counts one task event and pays its prize when claimed; every claim fills the
/// daily bar by the task's share. A data asset under "DailyTasks/".
class DailyTask final : public Achievement {
public:
    /// Every task under "DailyTasks/" of the resources, sorted by taskID; loaded on first use. Bad
    /// data throws naming the file and the field.
    [[nodiscard]] static const std::vector<std::shared_ptr<DailyTask>>& Catalogue();
    /// Replaces the catalogue with the tasks of `folder` (tests, other data folders).
    static void LoadCatalogue(const std::filesystem::path& folder);
    [[nodiscard]] static std::shared_ptr<DailyTask> Create(const engine::JsonReader& reader, std::string assetName);

    [[nodiscard]] std::int32_t TaskID() const noexcept { return taskID; }
    [[nodiscard]] DailyTaskType TaskType() const noexcept { return taskType; }
    [[nodiscard]] std::int32_t DailyProgressBarIncreaseUponCompletion() const noexcept {
        return dailyProgressBarIncreaseUponCompletion;
    }
    [[nodiscard]] std::int32_t RequiredAmount() const noexcept { return requiredAmount; }
    [[nodiscard]] std::int32_t CurrentProgress() const noexcept { return currentProgress; }
    [[nodiscard]] const std::string& EventName() const noexcept { return eventName; }

    // Achievement
    [[nodiscard]] bool IsFinished() const override { return isFinished; }
    [[nodiscard]] bool IsCompleted() const override { return currentProgress >= requiredAmount; }
    [[nodiscard]] float ProgressPercentage() const override;
    [[nodiscard]] bool HasCompletedButNotReedemed(int level) const override;
    [[nodiscard]] std::string Description(int level) const override;
    /// Today's task from nothing: no progress, not claimed, subscribed.
    void Init() override;
    void SetProgressText(engine::Text& text) const override;
    void PutIntoSlot(IAchievementSlot& slot) override;
    void Complete(const PrizeClaimPoints& at) override;

    /// Today's task from its saved record, subscribed.
    void Init(const DailyTaskSaveData& data);
    /// No progress, not claimed, without subscribing.
    void ResetTask();
    [[nodiscard]] DailyTaskSaveData GetSaveData() const;
    [[nodiscard]] const Prize* GetPrize() const noexcept { return prize.get(); }

private:
    void ReadFields(const engine::JsonReader& reader);
    void Subscribe();
    void IncreaseProgress();
    /// Rebuilds the description for the current language; renames and refreshes the slot.
    void UpdateDescription(int newLanguageIndex);
    /// Shows the task's state in its slot (nothing without one).
    void Refresh();
    /// "progress/required".
    [[nodiscard]] std::string ProgressText() const;

    DailyTaskType taskType = DailyTaskType::KILL;
    std::int32_t dailyProgressBarIncreaseUponCompletion = 0;
    std::int32_t requiredAmount = 1;
    std::int32_t taskID = 0;
    bool isFinished = false;
    std::int32_t currentProgress = 0;
    std::shared_ptr<Prize> prize;
    std::string eventName;
    std::int32_t selectedEventIndex = 0;
    std::string m_TaskNameKey;
    std::string m_TextKey;
    std::string requiredAmountString;
    std::string cachedDescriptionString;
    EventSubscription m_EventSubscription;
    EventSubscription m_LanguageSubscription;
};

} // namespace bulwark
