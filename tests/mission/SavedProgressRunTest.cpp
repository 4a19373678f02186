// The offer to continue a half-played stage and the command line's stage, on the real game
// with a save made by an earlier run: the game quits in the second wave of stage 1.

#include "GameRun.h"
#include "TraceFile.h"

#include "save/SaveCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr const char* CONTINUE_TEXT = "You left a stage unfinished. Continue where you stopped?";

// A run in `folder` (its save and preferences) with `extra` arguments and input lines.
std::vector<TraceEvent> RunIn(const std::filesystem::path& folder, std::vector<std::string> extra,
                              const std::vector<std::string>& script) {
    const auto trace = folder / "trace.jsonl";
    std::vector<std::string> arguments = {"--headless",
                                          "--seed",
                                          "3",
                                          "--data-dir",
                                          folder.string(),
                                          "--prefs",
                                          (folder / "prefs.json").string(),
                                          "--trace-events",
                                          trace.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    if (!script.empty()) {
        WriteScript(folder / "script.jsonl", script);
        arguments.insert(arguments.end(), {"--input-script", (folder / "script.jsonl").string()});
    }
    const RunResult run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadTrace(trace);
}

MissionSaveData SavedMission(const std::filesystem::path& folder) {
    std::ifstream file(folder / "GameData.dat", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << decoded.error;
    return decoded.Ok() && decoded.game->missionState ? *decoded.game->missionState : MissionSaveData{};
}

std::vector<int> WavesStarted(const std::vector<TraceEvent>& events) {
    std::vector<int> waves;
    for (const TraceEvent& start : EventsNamed(events, "START_WAVE")) {
        waves.push_back(start.args.at(0).get<int>());
    }
    return waves;
}

std::size_t ContinueOffers(const std::vector<TraceEvent>& events) {
    std::size_t offers = 0;
    for (const TraceEvent& popup : EventsNamed(events, "UI_TRIGGER_POPUP")) {
        offers += popup.args.at(0).at("text") == CONTINUE_TEXT ? 1 : 0;
    }
    return offers;
}

class SavedProgressRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = MakeTempFolder("saved-progress");
        // Wave 0 starts near frame 390; its zombies are all out and dead by frame 700, and wave 1
        // counts down after it.
        std::vector<std::string> kills;
        for (int frame = 420; frame <= 720; frame += 30) {
            kills.push_back("{\"frame\":" + std::to_string(frame) + R"(,"kill":"all"})");
        }
        const auto events = RunIn(m_Saved, {"--start-stage", "1", "--frames", "800"}, kills);
        ASSERT_EQ(EventsNamed(events, "WAVE_CLEARED").size(), 1u);
        const MissionSaveData save = SavedMission(m_Saved);
        ASSERT_EQ(save.waveIndex, 1);
        ASSERT_EQ(save.lastPlayedWaveIndex, 1) << "the save is made in the middle of stage 1";
    }
    // A copy of the save in a folder of its own.
    [[nodiscard]] std::filesystem::path CopyOfSave(const std::string& name) const {
        const auto folder = MakeTempFolder(name);
        std::filesystem::copy_file(m_Saved / "GameData.dat", folder / "GameData.dat");
        return folder;
    }

    std::filesystem::path m_Saved;
};

TEST_F(SavedProgressRunTest, TheOfferToContinueComesOnceAndBothAnswersWork) {
    // The popup comes with the end of the start-up (frame ~27).
    const auto accepted = CopyOfSave("continue-yes");
    auto events =
        RunIn(accepted, {"--frames", "900"}, {R"({"frame":120,"click":"ConfirmationPopupAcceptButton"})"});
    EXPECT_EQ(ContinueOffers(events), 1u);
    EXPECT_EQ(WavesStarted(events), std::vector<int>{1}) << "yes: stage 1 goes on at its second wave";

    const auto declined = CopyOfSave("continue-no");
    events =
        RunIn(declined, {"--frames", "300"}, {R"({"frame":120,"click":"ConfirmationPopupCancelButton"})"});
    EXPECT_EQ(ContinueOffers(events), 1u);
    EXPECT_TRUE(WavesStarted(events).empty()) << "no: the map";
    const MissionSaveData save = SavedMission(declined);
    EXPECT_EQ(save.lastPlayedWaveIndex, 0) << "at the start of the frontier stage";
    EXPECT_EQ(save.waveIndex, 1);

    events = RunIn(declined, {"--frames", "120"}, {});
    EXPECT_EQ(ContinueOffers(events), 0u) << "nothing is left to continue";
}

TEST_F(SavedProgressRunTest, TheCommandLinesStageIsPlayedInPlaceOfTheOfferAndKeepsTheFurthestWave) {
    const auto folder = CopyOfSave("start-stage-keeps-progress");
    const auto events = RunIn(folder, {"--start-stage", "1", "--frames", "450"}, {});
    EXPECT_EQ(ContinueOffers(events), 0u);
    EXPECT_EQ(WavesStarted(events), std::vector<int>{0}) << "stage 1 from its first wave";
    const MissionSaveData save = SavedMission(folder);
    EXPECT_EQ(save.waveIndex, 1) << "the furthest wave of the save is kept";
    EXPECT_EQ(save.lastPlayedWaveIndex, 0);
}

// The end of a stage on the frontier: the statistics panel's button leads through the stage-end
// cinematic back to the map, where the next stage is the one played next (its first wave is the
// current and the furthest wave of the save).
TEST(StageEndRunTest, TheStatisticsButtonLeadsThroughTheEndingToTheMapWithTheNextStageCurrent) {
    const auto folder = MakeTempFolder("stage-end");
    std::vector<std::string> script;
    for (int frame = 420; frame <= 2400; frame += 30) {
        script.push_back("{\"frame\":" + std::to_string(frame) + R"(,"kill":"all"})");
    }
    for (int frame = 2430; frame <= 2700; frame += 30) { // the panel comes 2 s after the last wave
        script.push_back("{\"frame\":" + std::to_string(frame) + R"(,"click":"StatisticsConfirmButton"})");
    }
    const auto events = RunIn(folder, {"--start-stage", "1", "--frames", "3300"}, script);
    const auto stats = FindEvent(events, "UI_TRIGGER_STAGE_STATS_POPUP");
    ASSERT_LT(stats, events.size()) << "stage 1 was not cleared";
    const auto cleared = FindEvent(events, "STAGE_CLEARED", stats);
    ASSERT_LT(cleared, events.size()) << "the panel's button was never answered";
    const auto ended = FindEvent(events, "STAGE_END_ANIMATION_FINISHED", cleared);
    ASSERT_LT(ended, events.size());
    const auto menu = FindEvent(events, "UI_CANVAS_TRANSITION", ended);
    ASSERT_LT(menu, events.size());
    EXPECT_EQ(events[menu].args.at(0), "MENU_CANVAS");
    const auto rewards = EventsNamed(events, "CLAIM_REWARD");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].args.at(0), events[stats].args.at(0).at("stageReward"));

    const int stageWaves = static_cast<int>(EventsNamed(events, "WAVE_CLEARED").size());
    const MissionSaveData save = SavedMission(folder);
    EXPECT_EQ(save.waveIndex, stageWaves) << "stage 2 is open";
    EXPECT_EQ(save.lastPlayedWaveIndex, stageWaves) << "and is the one played next";
}

} // namespace
} // namespace bulwark::e2e
