#include "GameRun.h"
#include "TraceFile.h"
#include "UiTreeFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr double SCREEN_WIDTH = 1280.0;
constexpr double SCREEN_HEIGHT = 720.0;
/// The start-up has finished (LOADING_FINISHED comes at frame 27 with --fixed-dt 1/60).
constexpr int AFTER_START_UP = 60;
/// With --start-stage 1 the stage has started (frame 87) and its first wave is still coming.
constexpr int IN_STAGE = 240;

/// Headless runs of the game driven by an input script that takes UI trees and clicks what they
/// show. Runs are deterministic (fixed seed and frame time), so a later run can click a path that
/// an earlier run's tree showed at the same frame.
class UiTreeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = MakeTempFolder(std::string("ui-tree-") + info->name());
    }

    /// A `ui_tree` line writing the tree `treeName` of this test's folder.
    [[nodiscard]] std::string TreeLine(int frame, const std::string& treeName) const {
        return nlohmann::json{{"frame", frame}, {"ui_tree", (m_Folder / treeName).string()}}.dump();
    }
    static std::string ClickLine(int frame, const std::string& pathOrName) {
        return nlohmann::json{{"frame", frame}, {"click", pathOrName}}.dump();
    }
    static std::string QuitLine(int frame) { return nlohmann::json{{"frame", frame}, {"quit", true}}.dump(); }

    /// Runs the game with `script` from a fresh save; the preference file stays between the runs
    /// of one test. The run must end cleanly, with every click and tree done.
    RunResult Run(const std::vector<std::string>& script,
                  const std::vector<std::string>& extraArguments = {}) {
        WriteScript(m_Folder / "script.jsonl", script);
        std::filesystem::remove_all(m_Folder / "data");
        std::vector<std::string> arguments{"--headless", "--seed",   "1",   "--fixed-dt",
                                           "0.0166667",  "--frames", "1200"};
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
        EXPECT_EQ(run.output.find("cannot click"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("field 'ui_tree'"), std::string::npos) << run.output;
        return run;
    }

    [[nodiscard]] UiTree Tree(const std::string& treeName) const { return ReadUiTree(m_Folder / treeName); }
    /// An integer setting of the preference file the runs share, or nullopt when it is not stored.
    [[nodiscard]] std::optional<int> PreferenceInt(const std::string& key) const {
        std::ifstream file(PrefsFile());
        const nlohmann::json prefs = nlohmann::json::parse(file, nullptr, false);
        if (prefs.is_discarded() || !prefs.contains("int") || !prefs["int"].contains(key)) {
            return std::nullopt;
        }
        return prefs["int"][key].get<int>();
    }
    [[nodiscard]] std::vector<TraceEvent> Trace() const { return ReadTrace(TraceFilePath()); }
    [[nodiscard]] std::filesystem::path PrefsFile() const { return m_Folder / "prefs.json"; }
    [[nodiscard]] std::filesystem::path TraceFilePath() const { return m_Folder / "trace.jsonl"; }

private:
    std::filesystem::path m_Folder;
};

TEST_F(UiTreeRunTest, TheTreeAfterStartUpListsEveryCanvasSoundly) {
    Run({TreeLine(AFTER_START_UP, "start.jsonl"), QuitLine(AFTER_START_UP + 1)});
    const UiTree tree = Tree("start.jsonl");
    ExpectSoundTree(tree, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* hud = FindByPath(tree, "CombatHUD");
    ASSERT_NE(hud, nullptr) << "hidden canvases are listed too";
    EXPECT_FALSE(hud->shown) << "the combat HUD waits for a stage";
    const UiElement* fire = FindByName(tree, "FireButton", "CombatHUD");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->HasComponent("UIPressedInputButton"));
    EXPECT_FALSE(fire->interactable);
    EXPECT_EQ(PreferenceInt("MUSIC_ENABLED"), 1) << "music is on until the player turns it off";
}

// Whether the loading screen covers the screen: a shown element of the scene loader's canvas as
// large as the screen.
bool LoadingScreenShown(const UiTree& tree) {
    const std::vector<const UiElement*> loaders = WithComponent(tree, "UISceneLoader");
    EXPECT_EQ(loaders.size(), 1u) << "one loading screen";
    return !loaders.empty() && std::any_of(tree.begin(), tree.end(), [&](const UiElement& element) {
        return element.shown && element.path.starts_with(loaders[0]->path + "/") &&
               element.rect == std::array<double, 4>{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    });
}

// The one screen on show, or nullptr after failing the calling test.
const UiElement* TheOneScreen(const UiTree& tree) {
    const std::vector<const UiElement*> screens = ShownCanvases(tree);
    EXPECT_EQ(screens.size(), 1u) << "one screen at a time";
    return screens.size() == 1 ? screens[0] : nullptr;
}

TEST_F(UiTreeRunTest, StartUpShowsTheLoadingScreenAndThenTheMenuAsTheOneScreen) {
    constexpr int WHILE_LOADING = 10; // LOADING_STARTED comes at frame 6, LOADING_FINISHED at 27
    Run({TreeLine(WHILE_LOADING, "loading.jsonl"), TreeLine(AFTER_START_UP, "menu.jsonl"),
         QuitLine(AFTER_START_UP + 1)});
    const UiTree loading = Tree("loading.jsonl");
    ExpectSoundTree(loading, SCREEN_WIDTH, SCREEN_HEIGHT);
    EXPECT_TRUE(LoadingScreenShown(loading));
    const UiElement* coveredSettings = FindByTarget(loading, "UI_CANVAS_TRANSITION SETTINGS_CANVAS");
    ASSERT_NE(coveredSettings, nullptr);
    EXPECT_FALSE(coveredSettings->interactable) << "the loading screen takes the clicks while it shows";

    const UiTree menu = Tree("menu.jsonl");
    EXPECT_FALSE(LoadingScreenShown(menu));
    const UiElement* screen = TheOneScreen(menu);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->signature, "MENU_CANVAS");
    const UiElement* settings = FindByTarget(menu, "UI_CANVAS_TRANSITION SETTINGS_CANVAS", screen->path);
    ASSERT_NE(settings, nullptr) << "the menu has a way to the settings";
    EXPECT_TRUE(settings->interactable);
}

TEST_F(UiTreeRunTest, TheSettingsOpenFromTheMenuTurnTheMusicOffForGoodAndGoBack) {
    Run({TreeLine(AFTER_START_UP, "menu.jsonl"), QuitLine(AFTER_START_UP + 1)});
    const UiTree menu = Tree("menu.jsonl");
    const UiElement* settingsButton = FindByTarget(menu, "UI_CANVAS_TRANSITION SETTINGS_CANVAS");
    ASSERT_NE(settingsButton, nullptr);

    constexpr int OPEN = AFTER_START_UP + 1;
    constexpr int OPENED = OPEN + 40; // the window's opening animation has ended
    Run({ClickLine(OPEN, settingsButton->path), TreeLine(OPENED, "settings.jsonl"), QuitLine(OPENED + 1)});
    const std::vector<TraceEvent> opening = Trace();
    const std::vector<TraceEvent> transitions = EventsNamed(opening, "UI_CANVAS_TRANSITION");
    ASSERT_FALSE(transitions.empty());
    EXPECT_EQ(transitions.back().frame, static_cast<std::uint64_t>(OPEN));
    EXPECT_EQ(transitions.back().args, nlohmann::json::array({"SETTINGS_CANVAS"}));
    const UiTree settings = Tree("settings.jsonl");
    ExpectSoundTree(settings, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* screen = TheOneScreen(settings);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->signature, "SETTINGS_CANVAS");
    const UiElement* music = FindByTarget(settings, "UI_TOGGLE_MUSIC", screen->path);
    const UiElement* back = FindByTarget(settings, "UIManager.OnBackButtonClicked", screen->path);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(music->interactable);
    EXPECT_TRUE(back->interactable);

    constexpr int FLIP = OPENED + 1;
    constexpr int BACK = FLIP + 10;
    constexpr int BACK_DONE = BACK + 40;
    Run({ClickLine(OPEN, settingsButton->path), ClickLine(FLIP, music->path), ClickLine(BACK, back->path),
         TreeLine(BACK_DONE, "back.jsonl"), QuitLine(BACK_DONE + 1)});
    const std::vector<TraceEvent> trace = Trace();
    const std::vector<TraceEvent> toggles = EventsNamed(trace, "UI_TOGGLE_MUSIC");
    ASSERT_FALSE(toggles.empty());
    EXPECT_EQ(toggles.back().frame, static_cast<std::uint64_t>(FLIP));
    EXPECT_EQ(toggles.back().args, nlohmann::json::array({false}));
    constexpr int STORED_OFF = -1; // the preference file's "off"; 1 is "on"
    EXPECT_EQ(PreferenceInt("MUSIC_ENABLED"), STORED_OFF)
        << "the preference file keeps the music off after quitting";
    const std::vector<TraceEvent> backs = EventsNamed(trace, "UI_TRANSITION_TO_PREVIOUS");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0].frame, static_cast<std::uint64_t>(BACK));
    const UiTree afterBack = Tree("back.jsonl");
    const UiElement* returned = TheOneScreen(afterBack);
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->signature, "MENU_CANVAS");
}

TEST_F(UiTreeRunTest, ShownElementsStayOnScreenAtEveryAspect) {
    struct Size {
        int width;
        int height;
    };
    for (const Size size : {Size{1024, 768}, Size{2560, 1080}}) {
        const std::string name = fmt::format("{}x{}", size.width, size.height);
        SCOPED_TRACE(name);
        Run({TreeLine(AFTER_START_UP, "start.jsonl"), TreeLine(IN_STAGE, "stage.jsonl"),
             QuitLine(IN_STAGE + 1)},
            {"--size", name, "--start-stage", "1"});
        for (const char* treeName : {"start.jsonl", "stage.jsonl"}) {
            ExpectSoundTree(Tree(treeName), size.width, size.height);
        }
        const UiTree stage = Tree("stage.jsonl");
        const UiElement* hud = FindByPath(stage, "CombatHUD");
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->rect, (std::array<double, 4>{0, 0, static_cast<double>(size.width),
                                                    static_cast<double>(size.height)}));
    }
}

TEST_F(UiTreeRunTest, AClickByAPathTheTreeShowsReachesTheGame) {
    const std::vector<std::string> stage{"--start-stage", "1"};
    Run({TreeLine(IN_STAGE, "stage.jsonl"), QuitLine(IN_STAGE + 1)}, stage);
    const UiTree before = Tree("stage.jsonl");
    ExpectSoundTree(before, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* reload = FindByName(before, "ReloadButton", "CombatHUD");
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->shown);
    EXPECT_TRUE(reload->interactable);
    const UiElement* label = FindByName(before, "Label", reload->path);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "RELOAD");

    Run({ClickLine(IN_STAGE + 1, reload->path), QuitLine(IN_STAGE + 2)}, stage);
    const std::vector<TraceEvent> trace = Trace();
    const std::vector<TraceEvent> reloads = EventsNamed(trace, "RELOAD_COMMAND");
    ASSERT_EQ(reloads.size(), 1u) << "the click by path raised the button's command";
    EXPECT_EQ(reloads[0].frame, static_cast<std::uint64_t>(IN_STAGE + 1));
}

} // namespace
} // namespace bulwark::e2e
