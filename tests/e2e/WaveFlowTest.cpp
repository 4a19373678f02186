// Whole-game runs of stage 1 headless: the countdown, the first wave's spawning and its end when
// its zombies die through their hit colliders, the next countdown; and, when nobody shoots, the
// zombies striking the base until the game is over.
#include "StageRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

namespace bulwark::e2e {
namespace {

constexpr double FRAME = 1.0 / 60.0;
// Two moments of game time "match" when they lie within one frame of each other.
constexpr double TIME_TOLERANCE = FRAME + 1e-4;

nlohmann::json ReadAsset(const std::string& relativePath) {
    std::ifstream file(std::string(BULWARK_ASSET_DIR) + "/" + relativePath);
    EXPECT_TRUE(file) << relativePath;
    return nlohmann::json::parse(file);
}

// What the first stage's data says the run must show.
struct FirstStage {
    double centerX = 0.0;
    double centerZ = 0.0;
    std::size_t firstWaveZombies = 0;
    std::set<std::string> blockedDirections;
};

FirstStage ReadFirstStage() {
    FirstStage stage;
    const nlohmann::json map = ReadAsset("Layouts/StageMap.json");
    stage.centerX = map.at("stages").at(0).at("stageCenter").at(0).get<double>();
    stage.centerZ = map.at("stages").at(0).at("stageCenter").at(2).get<double>();
    const nlohmann::json wave = ReadAsset("Resources/Stages/Stage01.json").at("waveDatas").at(0);
    stage.firstWaveZombies = wave.at("waveZombieType").size();
    for (const auto& direction : wave.value("blockedSpawnDirections", nlohmann::json::array())) {
        stage.blockedDirections.insert(direction.get<std::string>());
    }
    return stage;
}

// The spawn direction a point on the battlefield lies in, seen from the stage centre.
std::string DirectionOf(double dx, double dz) {
    if (std::abs(dx) >= std::abs(dz)) {
        return dx > 0.0 ? "EAST" : "WEST";
    }
    return dz > 0.0 ? "NORTH" : "SOUTH";
}

// The countdown that ends in the START_WAVE at `startWave`: the timer values in order, each one
// second of game time after the one before, the last a second before the wave starts.
std::vector<int> CountdownBefore(const std::vector<TraceEvent>& events, std::size_t startWave) {
    std::vector<const TraceEvent*> timers;
    for (std::size_t i = startWave; i-- > 0;) {
        if (events[i].name == "WAVE_TIMER_UPDATE") {
            timers.insert(timers.begin(), &events[i]);
        } else if (events[i].name == "START_WAVE" || events[i].name == "WAVE_CLEARED") {
            break;
        }
    }
    std::vector<int> values;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        values.push_back(static_cast<int>(timers[i]->args.at(0).get<double>()));
        const double next = i + 1 < timers.size() ? timers[i + 1]->t : events[startWave].t;
        EXPECT_NEAR(next - timers[i]->t, 1.0, TIME_TOLERANCE) << "timer " << values.back();
    }
    return values;
}

TEST(WaveFlowTest, FirstWaveIsCountedDownSpawnedKilledThroughTheHitCollidersAndTheNextCountdownStarts) {
    const FirstStage stage = ReadFirstStage();
    ASSERT_GE(stage.firstWaveZombies, 2u) << "the test kills the first wave in two goes";
    // Wave 0 starts about 6.5 s in (frame ~390); its zombies come 1.5 s apart. The first kill line
    // falls between two spawns, so the wave must not end there; the probe reads every zombie's
    // place once all are out; the last kill ends the wave.
    const std::uint64_t allOut = 390 + 90 * (stage.firstWaveZombies - 1);
    const std::vector<std::string> script = {
        R"({"frame":500,"kill":"all"})",
        "{\"frame\":" + std::to_string(allOut + 20) + R"(,"damage":{"zombies":"all","amount":1}})",
        "{\"frame\":" + std::to_string(allOut + 30) + R"(,"kill":"all"})",
    };
    std::vector<TraceEvent> events;
    const RunResult run = RunStage("wave-flow", 1, static_cast<int>(allOut + 30 + 7 * 60), 11, script, events);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::size_t firstWave = FindEvent(events, "START_WAVE");
    ASSERT_LT(firstWave, events.size()) << "the first wave never started";
    EXPECT_EQ(events[firstWave].args, nlohmann::json::array({0}));
    EXPECT_EQ(CountdownBefore(events, firstWave), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_LT(FindEvent(events, "STAGE_STARTED"), firstWave) << "the stage-start cinematic runs first";

    const std::size_t cleared = FindEvent(events, "WAVE_CLEARED");
    ASSERT_LT(cleared, events.size()) << "the first wave never ended";
    EXPECT_EQ(events[cleared].args, nlohmann::json::array({0}));
    EXPECT_EQ(FindEvent(events, "WAVE_CLEARED", cleared + 1), events.size()) << "wave 0 ends exactly once";
    EXPECT_EQ(events[cleared].frame, allOut + 30) << "the wave ends with its last zombie, not before";

    // One zombie every 1.5 s of game time from the wave's start, as many as the wave holds.
    std::vector<TraceEvent> spawned;
    std::set<int> killed;
    for (std::size_t i = firstWave; i < cleared; ++i) {
        if (events[i].name == "ZOMBIE_SPAWNED") {
            spawned.push_back(events[i]);
        } else if (events[i].name == "ZOMBIE_KILLED") {
            killed.insert(events[i].args.at(0).at("Zombie").get<int>());
        }
    }
    ASSERT_EQ(spawned.size(), stage.firstWaveZombies);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_NEAR(spawned[i].t - events[firstWave].t, 1.5 * static_cast<double>(i), TIME_TOLERANCE) << "zombie " << i;
        EXPECT_EQ(killed.count(spawned[i].args.at(0).at("Zombie").get<int>()), 1u) << "zombie " << i << " killed once";
    }
    EXPECT_EQ(killed.size(), spawned.size());

    // The probe: every zombie stands in an open direction, none in a blocked one.
    std::size_t probed = 0;
    for (const TraceEvent& hit : EventsNamed(events, "ZOMBIE_HIT")) {
        if (hit.frame != allOut + 20) {
            continue;
        }
        ++probed;
        const auto& point = hit.args.at(0).at("hitPoint");
        const std::string direction =
            DirectionOf(point.at(0).get<double>() - stage.centerX, point.at(2).get<double>() - stage.centerZ);
        EXPECT_EQ(stage.blockedDirections.count(direction), 0u) << "a zombie came from the blocked " << direction;
    }
    EXPECT_EQ(probed, stage.firstWaveZombies - 2) << "the probe reaches the zombies still alive";

    // The next countdown, then the second wave.
    const std::size_t secondWave = FindEvent(events, "START_WAVE", cleared);
    ASSERT_LT(secondWave, events.size()) << "no second wave after the countdown";
    EXPECT_EQ(events[secondWave].args, nlohmann::json::array({1}));
    EXPECT_EQ(CountdownBefore(events, secondWave), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_NEAR(events[secondWave].t - events[cleared].t, 5.0, TIME_TOLERANCE);

    EXPECT_TRUE(EventsNamed(events, "ATTACK_BASE").empty()) << "no zombie of wave 0 lived to reach the base";
    EXPECT_TRUE(EventsNamed(events, "GAME_OVER").empty());
}

TEST(WaveFlowTest, WhenNobodyShootsTheZombiesStrikeTheBaseUntilTheGameIsOver) {
    std::vector<TraceEvent> events;
    // WEAKEST zombies walk the ~40 units to the base in under a minute and strike it once a second
    // or so each; 100 health is gone well before 100 s of game time.
    const RunResult run = RunStage("no-shooting", 1, 6000, 11, {}, events);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::size_t gameOver = FindEvent(events, "GAME_OVER");
    ASSERT_LT(gameOver, events.size()) << "the base never fell";
    EXPECT_EQ(FindEvent(events, "GAME_OVER", gameOver + 1), events.size()) << "game over is raised once";
    EXPECT_TRUE(EventsNamed(events, "ZOMBIE_KILLED").empty());
    EXPECT_TRUE(EventsNamed(events, "WAVE_CLEARED").empty());

    // Each strike lowers the base health by its damage, reported in the same frame; only the
    // strike that takes it to zero or below is followed by game over.
    EXPECT_TRUE(EventsNamed(events, "ZOMBIE_PASSED_BORDER").empty()) << "zombies stop at the walls";
    int health = 100;
    int strikes = 0;
    for (std::size_t i = FindEvent(events, "START_WAVE"); i < gameOver; ++i) {
        if (events[i].name != "ATTACK_BASE") {
            continue;
        }
        EXPECT_GT(health, 0) << "a strike after the base fell, frame " << events[i].frame;
        ++strikes;
        health -= events[i].args.at(0).get<int>();
        const std::size_t report = FindEvent(events, "BASE_HEALTH_CHANGE", i);
        ASSERT_LT(report, events.size());
        EXPECT_EQ(events[report].frame, events[i].frame);
        EXPECT_EQ(events[report].args, nlohmann::json::array({health, 100}));
    }
    EXPECT_GT(strikes, 1);
    EXPECT_LE(health, 0);
    EXPECT_EQ(FindEvent(events, "ATTACK_BASE", gameOver), events.size()) << "play stops at game over";
}

} // namespace
} // namespace bulwark::e2e
