// A daily task: its data file, its count, its slot and its claim.
#include "DailyTaskFixture.h"

#include "core/events/DailyTaskEvents.h"
#include "core/CoinSpawnData.h"
#include "core/events/UIEvents.h"
#include "progression/Prize.h"

#include "engine/resources/Json.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/ResourceError.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace bulwark::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using DailyTaskTest = DailyTaskFixture;

// A complete task record that the loader accepts. Tests change or drop one field of it, so a
// refusal can only come from that field. The id is a parameter because two records may not share
// one.
engine::Json ValidTask(int id) {
    return engine::Json{{"taskType", "KILL"},
                        {"taskID", id},
                        {"selectedEventIndex", 0},
                        {"requiredAmount", 5},
                        {"dailyProgressBarIncreaseUponCompletion", 20},
                        {"m_AchievementIcon", "TaskKill"},
                        {"m_TaskNameKey", "daily_task.kill.name"},
                        {"m_TextKey", "daily_task.kill.description"},
                        {"prize", {{"type", "MoneyPrize"}, {"amount", 10}, {"moneySprite", "PrizeCoins"}}}};
}

/// Writes `files` (name → contents) into `folder`.
void WriteTasks(const engine::test::TempFolder& folder, const std::vector<std::pair<std::string, engine::Json>>& files) {
    // Each name gets ".json" appended. The stream is a temporary that closes at the end of its
    // statement, so the file is fully on disk before a load reads the folder.
    for (const auto& [file, json] : files) {
        std::ofstream(folder / (file + ".json")) << json.dump(2);
    }
}

// Turns the outcome of a load into text: the message of the ResourceError, or "<loaded>" when
// nothing was thrown. A load that wrongly succeeds then fails the substring checks with a readable
// value. Exceptions of other types pass through and fail the test.
std::string LoadError(const fs::path& folder) {
    try {
        DailyTask::LoadCatalogue(folder);
    } catch (const engine::ResourceError& error) {
        return error.what();
    }
    return "<loaded>";
}

// Alphabetical order would put A_ClearWaves first. It is expected at index 1, after B_KillZombies,
// so the order cannot come from the names.
TEST_F(DailyTaskTest, TheCatalogueIsInTaskIdOrderWhateverTheFileNames) {
    const auto& catalogue = DailyTask::Catalogue();
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0]->m_AchievementName, "B_KillZombies");
    EXPECT_EQ(catalogue[1]->m_AchievementName, "A_ClearWaves");
    EXPECT_EQ(catalogue[2]->m_AchievementName, "C_WatchAdvert");
    EXPECT_EQ(catalogue[1]->TaskType(), DailyTaskType::WAVE);
    EXPECT_EQ(catalogue[1]->EventName(), "ON_WAVE_CLEARED");
    EXPECT_EQ(catalogue[1]->RequiredAmount(), 2);
    EXPECT_EQ(catalogue[1]->DailyProgressBarIncreaseUponCompletion(), 80);
    ASSERT_NE(catalogue[1]->GetPrize(), nullptr);
    EXPECT_EQ(catalogue[1]->GetPrize()->amount, 200);
}

TEST_F(DailyTaskTest, BadDataIsRefusedNamingTheFileAndTheField) {
    struct Case {
        std::string field;
        engine::Json value; ///< null: the field is left out
        std::string expected;
    };
    // The numbers sit just outside their ranges where they can: with 7 events the last index is 6,
    // so 7 is the first one refused, and 101 is one above the bar's limit. "colour" is a field no
    // task has, which must be refused and not ignored.
    const Case cases[] = {
        {"selectedEventIndex", 7, "selectedEventIndex: 7 is not an index of the 7 daily task events"},
        {"selectedEventIndex", -1, "selectedEventIndex: -1 is not an index"},
        {"requiredAmount", 0, "requiredAmount: 0 must be above 0"},
        {"dailyProgressBarIncreaseUponCompletion", 101, "dailyProgressBarIncreaseUponCompletion: 101 is outside 0..100"},
        {"dailyProgressBarIncreaseUponCompletion", -5, "dailyProgressBarIncreaseUponCompletion: -5 is outside 0..100"},
        {"taskType", "DANCE", "taskType"},
        {"m_TextKey", nullptr, "m_TextKey: missing required field"},
        {"prize", nullptr, "prize: missing required field"},
        {"colour", "red", "colour"},
    };
    for (const Case& c : cases) {
        engine::Json task = ValidTask(0);
        // Null only marks the case. Storing it in the record would test a field that is present
        // but null, whereas the expected message is about a missing one.
        if (c.value.is_null()) {
            task.erase(c.field);
        } else {
            task[c.field] = c.value;
        }
        // A new folder for each case, so the load sees one file and the path in the message can
        // only be that of Broken.json.
        const engine::test::TempFolder folder;
        WriteTasks(folder, {{"Broken", task}});
        const std::string error = LoadError(folder.Path());
        EXPECT_THAT(error, HasSubstr((folder / "Broken.json").string())) << c.field;
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.field;
    }
    // Checked after nine refused loads: the three tasks loaded by the fixture are still there, so
    // a load must not touch the catalogue until the whole folder has been accepted.
    EXPECT_EQ(DailyTask::Catalogue().size(), 3u) << "a refused folder leaves the catalogue as it was";
}

TEST_F(DailyTaskTest, TwoTasksWithOneIdAreRefusedNamingBothFiles) {
    const engine::test::TempFolder folder;
    WriteTasks(folder, {{"First", ValidTask(4)}, {"Second", ValidTask(4)}});
    const std::string error = LoadError(folder.Path());
    // Second.json is the file refused and First.json the one that already holds the id. The text
    // is fixed, so files have to be taken in name order, whatever order the file system lists them
    // in.
    EXPECT_THAT(error, HasSubstr((folder / "Second.json").string() + ": taskID: 4 is already the taskID of " +
                                 (folder / "First.json").string()));
}

TEST_F(DailyTaskTest, TheGamesTasksCoverEveryTaskEventOnceAndCanFillTheBar) {
    // Replaces the fixture's three tasks with the game's own data, so a mistake in a shipped task
    // file fails here.
    DailyTask::LoadCatalogue(engine::Resources::Root() / "DailyTasks");
    const auto& catalogue = DailyTask::Catalogue();
    // This check and the size of the set below work together: as many tasks as events, and no
    // event repeated, means exactly one task for each event.
    ASSERT_EQ(catalogue.size(), DailyTaskEvents::VALUES.size());
    std::set<std::string> events;
    int barPoints = 0;
    for (const auto& task : catalogue) {
        events.insert(task->EventName());
        barPoints += task->DailyProgressBarIncreaseUponCompletion();
        task->Init();
        FakeTaskSlot slot;
        task->PutIntoSlot(slot);
        // The slot lives for one pass of the loop but the task stays in the catalogue and writes
        // to its slot as it counts. It must let go of the slot before the slot is destroyed.
        task->ClearSlot();
        // A key without a text shows as the key itself.
        EXPECT_THAT(slot.name, Not(StartsWith("daily_task."))) << task->m_AchievementName;
        EXPECT_THAT(task->Description(0), Not(StartsWith("daily_task."))) << task->m_AchievementName;
        EXPECT_THAT(task->Description(0), Not(HasSubstr("{VALUE}"))) << task->m_AchievementName;
        EXPECT_THAT(task->Description(0), HasSubstr(std::to_string(task->RequiredAmount()))) << task->m_AchievementName;
        ASSERT_NE(task->GetPrize(), nullptr);
        EXPECT_GT(task->GetPrize()->amount, 0) << task->m_AchievementName;
    }
    EXPECT_EQ(events.size(), DailyTaskEvents::VALUES.size()) << "one task per task event";
    // The points of all tasks together must reach the maximum, or a player who claims everything
    // could not fill the bar.
    EXPECT_GE(barPoints, DailyTaskManager::maxDailyTaskCompletedBarProgress);
}

TEST_F(DailyTaskTest, ATaskCountsPastItsGoalWithItsBarFullAndStopsAtTheIntegerLimit) {
    Load({});
    DailyTask& kill = Task(0);
    FakeTaskSlot slot;
    kill.PutIntoSlot(slot);
    // Five kills against a goal of 3: the count and its text go on to 5, while the bar is held at
    // 1.0 instead of 5/3.
    Raise(DailyTaskEvents::ON_KILL_MADE, 5);
    EXPECT_EQ(kill.CurrentProgress(), 5);
    EXPECT_EQ(slot.progressText, "5/3");
    EXPECT_FLOAT_EQ(slot.progress, 1.0f);
    EXPECT_FLOAT_EQ(kill.ProgressPercentage(), 1.0f);
    EXPECT_TRUE(kill.HasCompletedButNotReedemed(0));

    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    // Starts one below the limit, so adding 3 would overflow a 32-bit integer. The count has to
    // stop at the maximum and not wrap to a negative number.
    kill.Init(DailyTaskSaveData{0, MAX - 1, false});
    Raise(DailyTaskEvents::ON_KILL_MADE, 3);
    EXPECT_EQ(kill.CurrentProgress(), MAX);
}

TEST_F(DailyTaskTest, AnotherInitReplacesTheSubscriptionInsteadOfDoublingTheCount) {
    Load({});
    DailyTask& kill = Task(0);
    kill.Init();
    // Restores a count of 1, so one kill must give 2. If the subscription of an earlier Init were
    // still alive, the same kill would be counted more than once.
    kill.Init(DailyTaskSaveData{0, 1, false});
    Raise(DailyTaskEvents::ON_KILL_MADE);
    EXPECT_EQ(kill.CurrentProgress(), 2);
    kill.ResetTask();
    Raise(DailyTaskEvents::ON_KILL_MADE);
    EXPECT_EQ(kill.CurrentProgress(), 1) << "a reset keeps the task listening";
}

TEST_F(DailyTaskTest, TheSlotShowsTheTaskAndOffersTheClaimOnlyOnceItIsCompleted) {
    Load({});
    DailyTask& waves = Task(1);
    FakeTaskSlot slot;
    waves.PutIntoSlot(slot);
    EXPECT_EQ(slot.icon, "TaskWave");
    EXPECT_EQ(slot.name, LocalizationManager::GetValue("daily_task.clearWaves.name"));
    // Builds the expected text the way the task should: the localized sentence with {VALUE}
    // replaced by the required amount, 2. The test therefore holds when the wording changes.
    std::string description = LocalizationManager::GetValue("daily_task.clearWaves.description");
    LocalizationManager::ReplaceAll(description, "{VALUE}", "2");
    EXPECT_EQ(slot.description, description);
    EXPECT_EQ(slot.progressText, "0/2");
    // Before completion the claim button is visible but cannot be pressed. Completion changes only
    // whether it can be pressed, and starts the bounce.
    EXPECT_TRUE(slot.claimShown);
    EXPECT_FALSE(slot.claimInteractable);
    EXPECT_FALSE(slot.finishShown);
    EXPECT_FALSE(slot.bouncing);
    EXPECT_TRUE(slot.prizeShown[0]);
    EXPECT_EQ(slot.prizes[0].picture, "PrizeCoins");
    EXPECT_EQ(slot.prizes[0].amountText, "200");

    Raise(DailyTaskEvents::ON_WAVE_CLEARED, 2);
    EXPECT_EQ(slot.progressText, "2/2");
    EXPECT_TRUE(slot.claimInteractable);
    EXPECT_TRUE(slot.bouncing);
}

TEST_F(DailyTaskTest, AClaimMarksTheTaskFinishedFillsTheBarSavesAndPaysItsPrizeOnce) {
    Load({});
    DailyTask& kill = Task(0);
    FakeTaskSlot slot;
    kill.PutIntoSlot(slot);
    std::vector<int> payments;
    // The prize is observed through the coin animation event, whose amount is the payment. The
    // subscription is declared after payments, so it goes out of scope before the vector its
    // handler fills.
    const EventSubscription flights = EventManager::Subscribe<CoinSpawnData>(
        UIEvents::UI_SPAWN_COIN_ANIMATION, [&payments](const CoinSpawnData& data) { payments.push_back(data.addAmount); });

    kill.Complete({});
    EXPECT_FALSE(kill.IsFinished()) << "not completed yet: nothing to claim";
    EXPECT_TRUE(payments.empty());

    // Reaches the goal of 3 exactly. The second Complete below must do nothing, which the single
    // payment, the single save request and the 30 bar points confirm.
    Raise(DailyTaskEvents::ON_KILL_MADE, 3);
    kill.Complete({});
    kill.Complete({});
    EXPECT_TRUE(kill.IsFinished());
    EXPECT_EQ(payments, std::vector<int>{100}) << "paid once";
    EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 30);
    EXPECT_FLOAT_EQ(m_Screen.bar, 0.3f);
    EXPECT_EQ(m_SaveRequests, 1);
    EXPECT_TRUE(slot.finishShown);
    EXPECT_FALSE(slot.claimShown);
    EXPECT_TRUE(slot.description.empty());
    EXPECT_FALSE(slot.prizeShown[0]);
    EXPECT_FALSE(slot.bouncing);

    // The claimed task still listens, so 3 becomes 4, but being finished it is not offered for a
    // claim again.
    Raise(DailyTaskEvents::ON_KILL_MADE);
    EXPECT_EQ(kill.CurrentProgress(), 4) << "a claimed task still counts";
    EXPECT_FALSE(kill.HasCompletedButNotReedemed(0));
}

} // namespace
} // namespace bulwark::test
