// The daily tasks over three starts of the game on one save: zombies killed in stage 1 count for
// the day's kill task and are saved at quit; a later start on the same day keeps them; a start on
// the next day issues new tasks.
#include "GameRun.h"
#include "TraceFile.h"

#include "progression/DailyTaskManagerSaveData.h"
#include "save/SaveCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

// With --start-stage 1 the first wave starts at frame 389 and its zombies come 90 frames apart.
constexpr int FIRST_WAVE_FRAME = 389;
constexpr int ZOMBIE_EVERY = 90;
constexpr int KILLS = 3;
// These are task ids, matched against the saved id by ProgressOf, not positions in the saved list.
constexpr int KILL_TASK = 0;
constexpr int WAVE_START_TASK = 2;
constexpr int WEAPON_CHANGE_TASK = 6;

// Reads the whole save as bytes and decodes it. The checks are EXPECT because ASSERT can't be used
// in a function that returns a value; on failure the test goes on with a default-made day, so
// later comparisons may fail as well.
DailyTaskManagerSaveData SavedDay(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.error;
    EXPECT_TRUE(decoded.Ok() && decoded.game->dailyTaskState) << "the save holds the day";
    return decoded.Ok() && decoded.game->dailyTaskState ? *decoded.game->dailyTaskState : DailyTaskManagerSaveData{};
}

// Gives -1 for a missing id, a value no expected progress here equals, and spares the caller from
// dereferencing the end iterator.
int ProgressOf(const DailyTaskManagerSaveData& day, int id) {
    const auto found = std::find_if(day.dailyTaskDatas.begin(), day.dailyTaskDatas.end(),
                                    [id](const DailyTaskSaveData& task) { return task.id == id; });
    EXPECT_NE(found, day.dailyTaskDatas.end()) << "task " << id;
    return found != day.dailyTaskDatas.end() ? found->currentProgress : -1;
}

class DailyTaskRunTest : public ::testing::Test {
protected:
    // One folder serves every Run of a test, which is how the save of one start reaches the next.
    void SetUp() override { m_Folder = MakeTempFolder("daily-tasks"); }

    /// Runs the game headless on this test's save with the local clock at `clock`.
    RunResult Run(const std::string& clock, int frames, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--headless", "--seed", "1", "--fixed-dt", "0.0166667",
                                           "--frames", std::to_string(frames), "--clock", clock,
                                           "--data-dir", (m_Folder / "data").string(),
                                           "--prefs", (m_Folder / "prefs.json").string(),
                                           "--trace-events", TracePath().string()};
        // Extra options go last, after complete option and value pairs, so they can't split one.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        RunResult run = RunGame(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run;
    }
    [[nodiscard]] std::filesystem::path SaveFile() const { return m_Folder / "data" / "GameData.dat"; }
    [[nodiscard]] std::filesystem::path TracePath() const { return m_Folder / "trace.jsonl"; }

    std::filesystem::path m_Folder;
};

TEST_F(DailyTaskRunTest, KillsCountForTheDayAreKeptTheSameDayAndRenewedTheNext) {
    std::vector<std::string> script;
    for (int i = 0; i < KILLS; ++i) {
        // With three kills the lines fall on frames 399, 489 and 579, each 10 frames after a
        // zombie is due, so each line finds one zombie to kill.
        script.push_back(R"({"frame":)" + std::to_string(FIRST_WAVE_FRAME + 10 + i * ZOMBIE_EVERY) + R"(,"kill":"all"})");
    }
    WriteScript(m_Folder / "kills.jsonl", script);
    const int lastKill = FIRST_WAVE_FRAME + 10 + (KILLS - 1) * ZOMBIE_EVERY;
    // Ends at frame 589. The next zombie would be due at 389 + 3 * 90 = 659, so the count stays at
    // KILLS. The save is read only after the process has quit.
    Run("2026-12-24T10:00:00", lastKill + 10,
        {"--start-stage", "1", "--input-script", (m_Folder / "kills.jsonl").string()});
    const std::vector<TraceEvent> played = ReadTrace(TracePath());
    // Checked first and fatally: if the script did not kill exactly three zombies, the task counts
    // below would mean nothing.
    ASSERT_EQ(EventsNamed(played, "ZOMBIE_KILLED").size(), static_cast<std::size_t>(KILLS));
    EXPECT_EQ(EventsNamed(played, "ON_KILL_MADE").size(), static_cast<std::size_t>(KILLS)) << "one per kill";
    EXPECT_EQ(EventsNamed(played, "ON_WAVE_STARTED").size(), 1u);
    EXPECT_TRUE(EventsNamed(played, "ON_WEAPON_CHANGED").empty()) << "the load's equip is no change";

    const DailyTaskManagerSaveData first = SavedDay(SaveFile());
    EXPECT_EQ(first.lastFetchYear, 2026);
    EXPECT_EQ(first.lastFetchMonth, 12);
    EXPECT_EQ(first.lastFetchDay, 24);
    EXPECT_EQ(ProgressOf(first, KILL_TASK), KILLS);
    EXPECT_EQ(ProgressOf(first, WAVE_START_TASK), 1);
    EXPECT_EQ(ProgressOf(first, WEAPON_CHANGE_TASK), 0);

    // Twelve and a half hours later but the same date, and with no stage or script, so nothing
    // should add progress.
    Run("2026-12-24T22:30:00", 60);
    const DailyTaskManagerSaveData sameDay = SavedDay(SaveFile());
    // Compares the whole saved day, so a changed date, task list, progress or claim flag would
    // show here.
    EXPECT_EQ(sameDay, first) << "the same day goes on where it was";

    // Only 11.5 hours after the last start, less than a full day, so the renewal has to follow the
    // calendar date and not elapsed time.
    Run("2026-12-25T10:00:00", 60);
    const DailyTaskManagerSaveData nextDay = SavedDay(SaveFile());
    EXPECT_EQ(nextDay.lastFetchDay, 25);
    // The number of tasks must stay the same; which tasks are issued is left open.
    EXPECT_EQ(nextDay.dailyTaskDatas.size(), first.dailyTaskDatas.size());
    for (const DailyTaskSaveData& task : nextDay.dailyTaskDatas) {
        EXPECT_EQ(task.currentProgress, 0) << "task " << task.id;
        EXPECT_FALSE(task.isCompleted) << "task " << task.id;
    }
    EXPECT_EQ(nextDay.dailyTaskCompletedBarProgress, 0);
    EXPECT_FALSE(nextDay.hasClaimed);
}

} // namespace
} // namespace bulwark::e2e
