/*
 * Runs the game headless on an input script and reads back the files it leaves. The line builders
 * each produce one JSON line tied to a frame; Run writes them out, starts the game and checks how
 * it ended. Tree, Trace and PreferenceInt are meant for after that. Runs within a test share one
 * folder, so read a result before the next Run reuses its path.
 */
#include "UiTreeRun.h"

#include "save/SaveCodec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

namespace bulwark::e2e {

namespace {
/// A cap on every run: each script ends with its own quit line well before it.
constexpr int MAX_FRAMES = 6000;
} // namespace

void UiTreeRun::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_Folder = MakeTempFolder(std::string("ui-tree-") + info->name());
}

std::string UiTreeRun::TreeLine(int frame, const std::string& treeName) const {
    // Tree opens the same path under the test's folder, so both must be given the same name.
    return nlohmann::json{{"frame", frame}, {"ui_tree", (m_Folder / treeName).string()}}.dump();
}

std::string UiTreeRun::ClickLine(int frame, const std::string& pathOrName) {
    return nlohmann::json{{"frame", frame}, {"click", pathOrName}}.dump();
}

std::string UiTreeRun::KeyLine(int frame, const std::string& key) {
    return nlohmann::json{{"frame", frame}, {"key", key}}.dump();
}

std::string UiTreeRun::KillLine(int frame) {
    return nlohmann::json{{"frame", frame}, {"kill", "all"}}.dump();
}

std::string UiTreeRun::QuitLine(int frame) {
    return nlohmann::json{{"frame", frame}, {"quit", true}}.dump();
}

// Takes y from the top, as a tree's rect does, so a centre computed from a rect can be passed
// unchanged. The flip assumes a screen of SCREEN_HEIGHT. The id is fixed, so a script has one
// finger.
std::string UiTreeRun::TouchLine(int frame, const std::string& phase, double x, double y) {
    // Script touches count from the bottom of the screen.
    return nlohmann::json{{"frame", frame}, {"touch", {{"id", 0}, {"phase", phase}, {"x", x}, {"y", SCREEN_HEIGHT - y}}}}
        .dump();
}

RunResult UiTreeRun::Run(const std::vector<std::string>& script,
                         const std::vector<std::string>& extraArguments, bool freshSave) {
    WriteScript(m_Folder / "script.jsonl", script);
    // Without freshSave the data folder stays, and the game starts on what the previous Run saved.
    // Removing a folder that does not exist yet is no error.
    if (freshSave) {
        std::filesystem::remove_all(m_Folder / "data");
    }
    // The fixed seed and time step let scripts aim at frame numbers: 60 frames are about one
    // second, so the cap is about 100 seconds.
    std::vector<std::string> arguments{
        "--headless", "--seed", "1", "--fixed-dt", "0.0166667", "--frames", std::to_string(MAX_FRAMES)};
    const std::pair<const char*, std::filesystem::path> files[] = {
        {"--data-dir", m_Folder / "data"},
        {"--prefs", PrefsFile()},
        {"--input-script", m_Folder / "script.jsonl"},
        {"--trace-events", TraceFilePath()}};
    for (const auto& [option, file] : files) {
        arguments.insert(arguments.end(), {option, file.string()});
    }
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    const RunResult run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // These texts must match the game's own messages, as any other wording would pass.
    EXPECT_EQ(run.output.find("cannot click"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("field 'ui_tree'"), std::string::npos) << run.output;
    return run;
}

UiTree UiTreeRun::Tree(const std::string& treeName) const {
    return ReadUiTree(m_Folder / treeName);
}

std::optional<int> UiTreeRun::PreferenceInt(const std::string& key) const {
    std::ifstream file(PrefsFile());
    // With exceptions off, a missing or malformed file parses to a discarded value, so it gives
    // nullopt just like an absent key. The contains checks must come first, because a const lookup
    // needs the key to exist.
    const nlohmann::json prefs = nlohmann::json::parse(file, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains("int") || !prefs["int"].contains(key)) {
        return std::nullopt;
    }
    return prefs["int"][key].get<int>();
}

std::vector<TraceEvent> UiTreeRun::Trace() const {
    return ReadTrace(TraceFilePath());
}

const UiElement* TheOneScreen(const UiTree& tree) {
    const std::vector<const UiElement*> screens = ShownCanvases(tree);
    EXPECT_EQ(screens.size(), 1u) << "one screen at a time";
    return screens.size() == 1 ? screens[0] : nullptr;
}

MissionSaveData SavedMission(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // The stream buffer iterators copy every byte, whitespace included, which a binary save needs.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    EXPECT_TRUE(decoded.Ok()) << file << ": " << decoded.error;
    // Ok() is tested before the game is touched. A save that decodes but holds no mission gives
    // default data without failing the test.
    return decoded.Ok() && decoded.game->missionState ? *decoded.game->missionState : MissionSaveData{};
}

} // namespace bulwark::e2e
