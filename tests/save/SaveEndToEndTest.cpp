/*
 * Runs the built game and the save tool as separate processes on a temporary data folder, then
 * checks what they print and leave on disk. A run lasts 120 headless frames with a fixed seed and
 * writes GameData.dat at quit, so the tests look at the folder after Play has returned. The file
 * is decoded in-process with SaveCodec, which gives a second view to hold against the tool's JSON
 * and the game's log lines. The folder is removed in a test's last statement, so a failed ASSERT
 * leaves it on disk.
 */
#include "ProcessRun.h"
#include "e2e/GameRun.h"

#include "save/SaveCodec.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using e2e::RunGame;
using e2e::RunResult;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The path is one the test made, so the command holds nothing from outside.
RunResult Dump(const fs::path& save) {
    // Stderr is dropped because the caller parses the whole output as JSON, and one diagnostic
    // line mixed in would break the parse.
    savetest::ProcessRun run =
        savetest::RunCommand(std::string(BULWARK_SAVE_TOOL) + " dump '" + save.string() + "' 2>/dev/null");
    return {run.status, std::move(run.output)};
}

RunResult Play(const fs::path& data) {
    return RunGame({"--headless", "--frames", "120", "--seed", "1", "--data-dir", data.string(), "--prefs",
                    (data / "prefs.json").string()});
}

TEST(SaveEndToEndTest, TheGameWritesItsSaveAtQuitReadsItBackAndTheToolPrintsIt) {
    const fs::path data = e2e::MakeTempFolder("save");
    const fs::path save = data / "GameData.dat";

    const RunResult first = Play(data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("File Path " + save.string()), std::string::npos) << first.output;
    ASSERT_TRUE(fs::exists(save)) << "written when the run quits\n" << first.output;
    const SaveDecodeResult decoded = SaveCodec::Decode(ReadBytes(save));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;

    const RunResult dump = Dump(save);
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // Converting to plain json drops the member order, so this compares names and values only.
    EXPECT_EQ(nlohmann::json::parse(dump.output), nlohmann::json(SaveJson::ToJson(*decoded.game)));

    // The same folder again: this run starts from the first run's save and writes its own at quit.
    const RunResult second = Play(data);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Save loaded from " + save.string()), std::string::npos) << second.output;
    EXPECT_TRUE(fs::exists(data / "GameData.dat.bak")) << "the first save became the backup";
    fs::remove_all(data);
}

TEST(SaveEndToEndTest, ADamagedSaveIsKeptAsideAndTheGameStartsFresh) {
    const fs::path data = e2e::MakeTempFolder("damaged-save");
    const fs::path save = data / "GameData.dat";
    std::ofstream(save, std::ios::binary) << "definitely not a save";

    const RunResult run = Play(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Kept the unreadable save file as"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("starting fresh"), std::string::npos) << run.output;
    EXPECT_TRUE(SaveCodec::Decode(ReadBytes(save)).Ok()) << "a good save was written at quit";
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        // Matched by prefix, since the rest of the name is chosen by the game.
        keptAside += entry.path().filename().string().starts_with("GameData.dat.unreadable-") ? 1 : 0;
    }
    EXPECT_EQ(keptAside, 1);
    fs::remove_all(data);
}

} // namespace
} // namespace bulwark
