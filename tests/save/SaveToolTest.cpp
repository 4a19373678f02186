/*
 * Runs the save tool as a process and compares its from-json, check and dump commands with
 * SaveCodec and SaveJson called directly. The fixture's temporary folder carries the files between
 * test and tool. The tests expect status 0 for success, 1 for a save that cannot be decoded and 2
 * for an unknown command.
 */
#include "ProcessRun.h"
#include "RandomSaveGame.h"

#include "save/SaveCodec.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace bulwark;

using savetest::ProcessRun;

// Paths are made by the test itself, so the command line holds nothing from outside.
ProcessRun RunTool(const std::string& arguments) {
    // Stderr is merged in so that tests can search the error text. A successful dump must
    // therefore print nothing but its JSON.
    return savetest::RunCommand(std::string(BULWARK_SAVE_TOOL) + " " + arguments + " 2>&1");
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("bulwark-save-tool-" + std::to_string(::getpid()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(SaveTool, DumpsChecksAndMakesSaves) {
    const SaveGame game = savetest::RandomSaveGame(11).Full(3);
    const fs::path json = m_Dir / "save.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool opens it.
    std::ofstream(json) << SaveJson::ToJson(game).dump(2);

    const fs::path save = m_Dir / "GameData.dat";
    ASSERT_EQ(RunTool("from-json " + json.string() + " " + save.string()).status, 0);
    std::ifstream in(save, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Byte equality shows that the trip through JSON text lost nothing.
    EXPECT_EQ(bytes, SaveCodec::Encode(game));

    const ProcessRun check = RunTool("check " + save.string());
    EXPECT_EQ(check.status, 0) << check.output;
    const ProcessRun dump = RunTool("dump " + save.string());
    ASSERT_EQ(dump.status, 0) << dump.output;
    EXPECT_EQ(SaveJson::FromJson(nlohmann::json::parse(dump.output)), game);
}

TEST_F(SaveTool, CheckGivesTheErrorAndItsOffset) {
    std::vector<std::uint8_t> bytes = SaveCodec::Encode(savetest::RandomSaveGame(12).Full(3));
    bytes[17] = 0x13; // the root record's type code
    const fs::path save = m_Dir / "GameData.dat";
    std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const ProcessRun check = RunTool("check " + save.string());
    EXPECT_EQ(check.status, 1);
    // Offsets count from 0, so the reported byte is the index changed above.
    EXPECT_NE(check.output.find("UnknownRecord at byte 17"), std::string::npos) << check.output;
    EXPECT_EQ(RunTool("dump " + save.string()).status, 1);
    EXPECT_EQ(RunTool("frobnicate").status, 2);
}

} // namespace
