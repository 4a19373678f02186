#include "e2e/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bulwark::test {
namespace {

using nlohmann::json;

std::vector<json> ReadTrace(const std::filesystem::path& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(json::parse(line));
        }
    }
    return lines;
}

json ReadAsset(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// The kill reward of the first zombie of the first wave of stage 1, from the game's data.
int FirstZombieReward() {
    const std::filesystem::path resources = std::filesystem::path(BULWARK_ASSET_DIR) / "Resources";
    const json stage = ReadAsset(resources / "Stages" / "Stage01.json");
    const std::string type = stage.at("waveDatas").at(0).at("waveZombieType").at(0).get<std::string>();
    for (const auto& entry : std::filesystem::directory_iterator(resources / "Zombies")) {
        const json zombie = ReadAsset(entry.path());
        if (zombie.value("zombieType", "") == type) {
            return zombie.at("killReward").get<int>();
        }
    }
    return -1;
}

TEST(FirstKillRun, HoldingFireAtTheFirstZombieKillsItAndPaysTheKillReward) {
    const std::filesystem::path folder = e2e::MakeTempFolder("first_kill");
    const std::filesystem::path trace = folder / "trace.jsonl";
    const e2e::RunResult run = e2e::RunGame({"--headless", "--frames", "1800", "--seed", "1", "--start-stage", "1",
                                            "--data-dir", (folder / "data").string(), "--input-script",
                                            std::string(BULWARK_TEST_DATA_DIR) + "/first_kill.jsonl",
                                            "--trace-events", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int fired = 0;
    int hits = 0;
    json killed;
    json paid;
    for (const json& line : ReadTrace(trace)) {
        const std::string event = line.at("event").get<std::string>();
        if (event == "GUN_FIRED") {
            ++fired;
        } else if (event == "ZOMBIE_HIT") {
            ++hits;
        } else if (event == "ZOMBIE_KILLED" && killed.is_null()) {
            killed = line;
        } else if (event == "MONEY_AMOUNT_CHANGED" && paid.is_null()) {
            paid = line;
        }
    }
    EXPECT_GT(fired, 0);
    EXPECT_GT(hits, 0);
    ASSERT_FALSE(killed.is_null()) << "no zombie was killed";
    ASSERT_FALSE(paid.is_null()) << "no money was paid";
    EXPECT_EQ(paid.at("frame"), killed.at("frame")) << "the kill pays at once";
    const int reward = FirstZombieReward();
    ASSERT_GT(reward, 0);
    EXPECT_EQ(paid.at("args").at(1).get<int>(), reward);
    EXPECT_EQ(paid.at("args").at(0).get<int>(), reward) << "a fresh game starts with no money";
}

} // namespace
} // namespace bulwark::test
