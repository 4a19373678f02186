#include "ProcessRun.h"
#include "RandomSaveGame.h"

#include "save/SaveCodec.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

// Both directions against the standard binary formatter (Mono): files the game writes are read
// into Dictionary<string, object> of the C# records, and files the formatter writes are read by
// the game. The C# side prints what it saw in the game's JSON form, so the values can be compared.

namespace {

namespace fs = std::filesystem;
using namespace bulwark;

using savetest::ProcessRun;

ProcessRun Interop(const std::string& mode, const fs::path& file) {
    return savetest::RunCommand(std::string(BULWARK_MONO) + " " + BULWARK_INTEROP_EXE + " " + mode + " " +
                                file.string() + " 2>&1");
}

class SaveInterop : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("bulwark-interop-" + std::to_string(::getpid()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(SaveInterop, TheFormatterReadsWhatTheGameWrites) {
    savetest::RandomSaveGame random(31337);
    std::vector<SaveGame> games = {random.Full(20), SaveGame{}};
    games[1].economyState = 5;
    for (int i = 0; i < 3; ++i) {
        games.push_back(random.Next());
    }
    SaveGame noTurrets = random.Full(2);
    noTurrets.missionState->purchasedTurrets.clear();
    noTurrets.missionState->placedTurrets.clear();
    games.push_back(noTurrets);

    for (std::size_t i = 0; i < games.size(); ++i) {
        const fs::path file = m_Dir / ("game-" + std::to_string(i) + ".dat");
        const std::vector<std::uint8_t> bytes = SaveCodec::Encode(games[i]);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const ProcessRun read = Interop("read", file);
        ASSERT_EQ(read.status, 0) << "save " << i << ": " << read.output;
        EXPECT_EQ(SaveJson::FromJson(nlohmann::json::parse(read.output)), games[i]) << "save " << i;
    }
}

TEST_F(SaveInterop, TheGameReadsWhatTheFormatterWrites) {
    const fs::path file = m_Dir / "formatter.dat";
    const ProcessRun write = Interop("write", file);
    ASSERT_EQ(write.status, 0) << write.output;
    const SaveGame expected = SaveJson::FromJson(nlohmann::json::parse(write.output));

    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(*decoded.game, expected);

    // The shapes the C# side was made to produce.
    const SaveGame& game = *decoded.game;
    EXPECT_TRUE(game.achievementState->achievementLevels.empty()) << "null array";
    EXPECT_TRUE(game.missionState->purchasedTurrets.empty()) << "null array";
    EXPECT_TRUE(game.missionState->placedTurrets.empty()) << "empty array";
    const auto& weapons = game.inventoryState->weaponSaveDatas;
    ASSERT_EQ(weapons.size(), 9u);
    EXPECT_EQ(weapons.front(), weapons.back()) << "one record referenced twice";
    EXPECT_TRUE(weapons[1].pluggablePartIds.empty());
    EXPECT_EQ(game.economyState, 98765);
    // Both progression records, with values away from their defaults.
    EXPECT_EQ(game.achievementState->killCount, 1234);
    EXPECT_EQ(game.achievementState->totalEarnedChip, 2147483647);
    EXPECT_EQ(game.achievementState->turretSellCount, -1);
    ASSERT_EQ(game.dailyTaskState->dailyTaskDatas.size(), 3u);
    EXPECT_EQ(game.dailyTaskState->dailyTaskDatas[2].currentProgress, 14);
    EXPECT_TRUE(game.dailyTaskState->hasClaimed);
}

} // namespace
