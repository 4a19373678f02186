/*
 * Loads the daily tasks from JSON, counts their events and pays their prizes. The tasks live in
 * one shared catalogue and carry both their asset data and the day's progress. Create reads a
 * task; an Init overload must then set its state and subscribe it before events count. From there
 * each event raises the progress, and Refresh redraws the slot last given to PutIntoSlot. Complete
 * turns a reached goal into a claim, which stays until ResetTask or another Init.
 */
#include "progression/DailyTask.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/events/DailyTaskEvents.h"
#include "core/events/UIEvents.h"
#include "progression/DailyTaskManager.h"
#include "progression/Prize.h"

#include "engine/platform/Log.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

// Pairs each spelling of a task type with its value. COUNT has no entry, as it marks the end of
// the enum and is no kind of task.
template <>
struct engine::EnumNames<bulwark::DailyTaskType> {
    static constexpr engine::EnumEntry<bulwark::DailyTaskType> Entries[] = {
        {"KILL", bulwark::DailyTaskType::KILL},
        {"WAVE", bulwark::DailyTaskType::WAVE},
        {"WATCH_REWARDED", bulwark::DailyTaskType::WATCH_REWARDED},
        {"FIRE_BULLET", bulwark::DailyTaskType::FIRE_BULLET},
        {"PURCHASE_WEAPON", bulwark::DailyTaskType::PURCHASE_WEAPON},
        {"START_A_WAVE", bulwark::DailyTaskType::START_A_WAVE},
    };
};

namespace bulwark {
namespace {

namespace fs = std::filesystem;

// The list is built on the first call, so use during start-up doesn't depend on the order in which
// other statics are initialised.
std::vector<std::shared_ptr<DailyTask>>& DailyTaskCatalogueStorage() {
    static std::vector<std::shared_ptr<DailyTask>> catalogue;
    return catalogue;
}

} // namespace

const std::vector<std::shared_ptr<DailyTask>>& DailyTask::Catalogue() {
    // An empty list stands for "not loaded yet", so tasks put in earlier by LoadCatalogue are kept
    // and the default folder isn't read over them.
    if (DailyTaskCatalogueStorage().empty()) {
        LoadCatalogue(engine::Resources::Root() / "DailyTasks");
    }
    return DailyTaskCatalogueStorage();
}

void DailyTask::LoadCatalogue(const fs::path& folder) {
    struct Loaded {
        std::shared_ptr<DailyTask> task;
        std::string file;
    };
    // Tasks gather in a local list first: an exception from a bad file or a duplicate ID leaves
    // the previous catalogue untouched. The file path is kept for the duplicate message.
    std::vector<Loaded> loaded;
    for (const fs::path& file : engine::Resources::ListJsonFiles(folder)) {
        const engine::Json document = engine::Resources::ParseFile(file);
        engine::JsonContext context(file.string(), file.stem().string(), engine::Resources::Strict());
        const engine::JsonReader reader(document, context, "");
        loaded.push_back({Create(reader, file.stem().string()), file.string()});
        context.CheckUnknownFields();
    }
    // A task's place in the sorted list is its identity in the save and its slot on the screen.
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](const Loaded& a, const Loaded& b) { return a.task->TaskID() < b.task->TaskID(); });
    // Sorting has made equal IDs neighbours, so comparing each task with the one before finds
    // every duplicate: IDs 1, 3, 3 throw at i = 2.
    for (std::size_t i = 1; i < loaded.size(); ++i) {
        if (loaded[i].task->TaskID() == loaded[i - 1].task->TaskID()) {
            throw engine::ResourceError(fmt::format("{}: taskID: {} is already the taskID of {}", loaded[i].file,
                                                    loaded[i].task->TaskID(), loaded[i - 1].file));
        }
    }
    std::vector<std::shared_ptr<DailyTask>>& catalogue = DailyTaskCatalogueStorage();
    // The same vector is refilled, so a reference got from Catalogue() shows the new tasks, while
    // iterators into the old contents become invalid.
    catalogue.clear();
    for (Loaded& entry : loaded) {
        catalogue.push_back(std::move(entry.task));
    }
}

std::shared_ptr<DailyTask> DailyTask::Create(const engine::JsonReader& reader, std::string assetName) {
    auto task = std::make_shared<DailyTask>();
    task->m_AchievementName = std::move(assetName);
    task->ReadFields(reader);
    return task;
}

void DailyTask::ReadFields(const engine::JsonReader& reader) {
    taskType = reader.Required<DailyTaskType>("taskType");
    taskID = reader.Required<std::int32_t>("taskID");
    selectedEventIndex = reader.Required<std::int32_t>("selectedEventIndex");
    // Must stay ahead of the eventName lookup at the end, which uses this index without a check of
    // its own.
    if (selectedEventIndex < 0 || selectedEventIndex >= static_cast<std::int32_t>(DailyTaskEvents::VALUES.size())) {
        reader.Fail("selectedEventIndex",
                    fmt::format("{} is not an index of the {} daily task events", selectedEventIndex,
                                DailyTaskEvents::VALUES.size()));
    }
    requiredAmount = reader.Required<std::int32_t>("requiredAmount");
    // Zero would make ProgressPercentage divide by zero and would count the task as completed
    // before its first event.
    if (requiredAmount <= 0) {
        reader.Fail("requiredAmount", fmt::format("{} must be above 0", requiredAmount));
    }
    dailyProgressBarIncreaseUponCompletion = reader.Required<std::int32_t>("dailyProgressBarIncreaseUponCompletion");
    if (dailyProgressBarIncreaseUponCompletion < 0 ||
        dailyProgressBarIncreaseUponCompletion > DailyTaskManager::maxDailyTaskCompletedBarProgress) {
        reader.Fail("dailyProgressBarIncreaseUponCompletion",
                    fmt::format("{} is outside 0..{}", dailyProgressBarIncreaseUponCompletion,
                                DailyTaskManager::maxDailyTaskCompletedBarProgress));
    }
    m_AchievementIcon = reader.Required<std::string>("m_AchievementIcon");
    m_TaskNameKey = reader.Required<std::string>("m_TaskNameKey");
    m_TextKey = reader.Required<std::string>("m_TextKey");
    prize = Prize::Create(reader.Object("prize"));
    eventName = std::string(DailyTaskEvents::VALUES[static_cast<std::size_t>(selectedEventIndex)]);
    requiredAmountString = std::to_string(requiredAmount);
}

// ---- progress -----------------------------------------------------------------------------------

float DailyTask::ProgressPercentage() const {
    // 3 of 4 gives 0.75; 6 of 4 is clamped to 1, since the count runs on past the goal.
    return std::clamp(static_cast<float>(currentProgress) / static_cast<float>(requiredAmount), 0.0f, 1.0f);
}

bool DailyTask::HasCompletedButNotReedemed(int /*level*/) const {
    // True between reaching the goal and claiming the prize. The level is ignored because a daily
    // task has a single goal.
    return !isFinished && ProgressPercentage() >= 1.0f;
}

std::string DailyTask::Description(int /*level*/) const { return cachedDescriptionString; }

void DailyTask::SetProgressText(engine::Text& text) const { text.SetText(ProgressText()); }

std::string DailyTask::ProgressText() const { return fmt::format("{}/{}", currentProgress, requiredAmountString); }

void DailyTask::IncreaseProgress() {
    // Counts on past the goal and past the claim; it only must not wrap.
    currentProgress = MathUtils::SaturatingAdd(currentProgress, 1);
    Refresh();
}

// ---- the day's life -----------------------------------------------------------------------------

void DailyTask::Init() {
    currentProgress = 0;
    isFinished = false;
    // Comes after the state is set, because Subscribe also redraws a slot that is already bound.
    Subscribe();
}

void DailyTask::Init(const DailyTaskSaveData& data) {
    if (data.currentProgress < 0) {
        engine::Log::Warning("Daily task {}: saved progress {} is below 0; it starts at 0", m_AchievementName,
                             data.currentProgress);
    }
    // The claimed flag is taken as saved, whatever the progress. The record's task ID isn't
    // compared with this task's, so the caller must match them.
    currentProgress = std::max(data.currentProgress, 0);
    isFinished = data.isCompleted;
    Subscribe();
}

// Leaves the subscriptions as they are: a subscribed task goes on counting from 0.
void DailyTask::ResetTask() {
    currentProgress = 0;
    isFinished = false;
    Refresh();
}

DailyTaskSaveData DailyTask::GetSaveData() const {
    return DailyTaskSaveData{taskID, currentProgress, isFinished};
}

void DailyTask::Subscribe() {
    engine::Log::Info("Task subscribed: name {}", eventName);
    // Builds the first description directly, as the language event only brings later changes.
    UpdateDescription(static_cast<int>(LocalizationManager::CurrentLanguage()));
    // Assigning over the held subscriptions replaces them: a second Init never doubles the count.
    m_EventSubscription = EventManager::Subscribe(eventName, this, &DailyTask::IncreaseProgress);
    m_LanguageSubscription = EventManager::Subscribe(UIEvents::UI_LANGUAGE_CHANGED, this, &DailyTask::UpdateDescription);
}

void DailyTask::UpdateDescription(int /*newLanguageIndex*/) {
    // Starts from the localised text each time, so the placeholder is there to replace: "Kill
    // {VALUE}" with an amount of 10 becomes "Kill 10".
    cachedDescriptionString = LocalizationManager::GetValueOrKey(m_TextKey);
    LocalizationManager::ReplaceAll(cachedDescriptionString, "{VALUE}", requiredAmountString);
    if (m_CurrentSlot != nullptr) {
        m_CurrentSlot->SetNameText(LocalizationManager::GetValueOrKey(m_TaskNameKey));
        Refresh();
    }
}

// ---- the slot and the claim ---------------------------------------------------------------------

void DailyTask::PutIntoSlot(IAchievementSlot& slot) {
    // Only the address is kept, so the slot must stay alive while bound: later events and language
    // changes write to it.
    m_CurrentSlot = &slot;
    slot.SetIcon(m_AchievementIcon);
    slot.SetNameText(LocalizationManager::GetValueOrKey(m_TaskNameKey));
    Refresh();
}

void DailyTask::Refresh() {
    IAchievementSlot* const slot = m_CurrentSlot;
    if (slot == nullptr) {
        return;
    }
    // A claimed task returns early, so events that still arrive can't bring its progress text or
    // claim button back.
    if (isFinished) {
        slot->SetFinishTextEnabled(true);
        slot->SetDescriptionText("");
        HidePrizeSlots();
        slot->SetClaimButtonShown(false);
        slot->StopBounce();
        return;
    }
    slot->SetDescriptionText(cachedDescriptionString);
    slot->SetProgressText(ProgressText());
    slot->SetProgress(ProgressPercentage(), 1.0f);
    // The button is shown for every unclaimed task but can be pressed only at the goal: at 9/10 it
    // is visible and disabled, at 10/10 it is enabled and the slot bounces.
    slot->SetClaimButtonInteractable(IsCompleted());
    if (prize != nullptr) {
        // Drawn on each refresh because the claimed look hides the prize slots, and they have to
        // return after ResetTask.
        prize->UpdateGraphic(*slot);
    }
    slot->SetFinishTextEnabled(false);
    slot->SetClaimButtonShown(true);
    if (HasCompletedButNotReedemed(0)) {
        slot->StartBounce();
    } else {
        slot->StopBounce();
    }
}

void DailyTask::Complete(const PrizeClaimPoints& at) {
    // The screen offers the claim only for a completed task not yet claimed; anything else must not
    // pay twice or pay early.
    if (isFinished || !IsCompleted()) {
        engine::Log::Warning("Daily task {} cannot be claimed: {}", m_AchievementName,
                             isFinished ? "it was claimed today" : "it is not completed");
        return;
    }
    // Set before the manager and the prize are called, so both find the task already claimed,
    // GetSaveData reports it so, and a nested Complete is turned away.
    isFinished = true;
    if (DailyTaskManager* const manager = Managers::DailyTaskManager.Get()) {
        manager->OnDailyTaskCompleted(*this);
    } else {
        engine::Log::Error("Daily task {} claimed without a daily task manager: the bar and the save miss it",
                           m_AchievementName);
    }
    // The prize is paid even when there is no manager; only the bar and the save go without the
    // claim.
    if (prize != nullptr) {
        prize->Claim(at);
    }
    Refresh();
}

} // namespace bulwark
