// A stage whose last wave brings a boss, played headless with every enemy killed as it comes: the
// boss dies once and its wave, the stage's last, ends.
#include "StageRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string_view>

namespace bulwark::e2e {
namespace {

// The first campaign stage with a boss, and its data.
constexpr int BOSS_STAGE = 4;
constexpr std::string_view BOSS_STAGE_DATA = "/Resources/Stages/Stage04.json";

TEST(BossStageTest, KillingEveryEnemyAsItComesEndsTheBossWaveAndTheStage) {
    std::ifstream file(std::string(BULWARK_ASSET_DIR) + std::string(BOSS_STAGE_DATA));
    ASSERT_TRUE(file);
    const nlohmann::json stage = nlohmann::json::parse(file);
    const nlohmann::json& waves = stage.at("waveDatas");
    ASSERT_NE(waves.back().at("gameMode").get<std::string>().find("Boss"), std::string::npos)
        << "the stage's last wave is its boss wave";

    // Four waves of up to 14 zombies 1.5 s apart with 5 s countdowns: about 90 s of game time.
    std::vector<std::string> script;
    for (int frame = 420; frame < 5700; frame += 30) {
        script.push_back("{\"frame\":" + std::to_string(frame) + R"(,"kill":"all"})");
    }
    std::vector<TraceEvent> events;
    const RunResult run = RunStage("boss-stage", BOSS_STAGE, 5700, 3, script, events);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<TraceEvent> started = EventsNamed(events, "START_WAVE");
    ASSERT_EQ(started.size(), waves.size()) << "every wave of the stage starts";
    const nlohmann::json lastWave = started.back().args;
    const std::vector<TraceEvent> bossKills = EventsNamed(events, "BOSS_KILLED");
    ASSERT_EQ(bossKills.size(), 1u) << "the boss dies once";
    EXPECT_GT(bossKills.front().frame, started.back().frame) << "in its own wave";
    const std::vector<TraceEvent> cleared = EventsNamed(events, "WAVE_CLEARED");
    ASSERT_EQ(cleared.size(), waves.size());
    EXPECT_EQ(cleared.back().args, lastWave) << "the boss wave ends";
    EXPECT_TRUE(EventsNamed(events, "GAME_OVER").empty());

    // The stage ends with its statistics, the boss counted.
    const std::vector<TraceEvent> stats = EventsNamed(events, "UI_TRIGGER_STAGE_STATS_POPUP");
    ASSERT_EQ(stats.size(), 1u) << "the stage does not end";
    EXPECT_EQ(stats.front().frame, cleared.back().frame);
    EXPECT_EQ(stats.front().args.at(0).at("bossKilled"), 1);
    EXPECT_EQ(stats.front().args.at(0).at("stageReward"), stage.at("stageReward"));
}

} // namespace
} // namespace bulwark::e2e
