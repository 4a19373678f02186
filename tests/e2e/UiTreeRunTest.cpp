/*
 * Runs the headless game with short input scripts and checks the UI trees, trace events and stored
 * preferences that the runs leave. A test that clicks needs more than one run: an earlier run
 * writes a tree, the test picks an element from it, and a later run clicks that element's path.
 * The path holds only while both runs share the same arguments and the same earlier clicks. Found
 * elements are pointers into a tree, so the tree stays in a named local for as long as they are
 * used.
 */
#include "UiTreeRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

/// With --start-stage 1 the stage has started (frame 87) and its first wave is still coming.
constexpr int IN_STAGE = 240;

using UiTreeRunTest = UiTreeRun;

TEST_F(UiTreeRunTest, TheTreeAfterStartUpListsEveryCanvasSoundly) {
    Run({TreeLine(AFTER_START_UP, "start.jsonl"), QuitLine(AFTER_START_UP + 1)});
    const UiTree tree = Tree("start.jsonl");
    ExpectSoundTree(tree, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* hud = FindByPath(tree, "HudCanvas");
    ASSERT_NE(hud, nullptr) << "hidden canvases are listed too";
    EXPECT_FALSE(hud->shown) << "the play HUD waits for a stage";
    const UiElement* fire = FindByName(tree, "FireButton", "HudCanvas");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->HasComponent("UIPressedInputButton"));
    EXPECT_FALSE(fire->interactable);
    // Nothing in the script touches the music, so the game itself must have stored the 1. A key
    // that was not stored gives nullopt and fails here too.
    EXPECT_EQ(PreferenceInt("MUSIC_ENABLED"), 1) << "music is on until the player turns it off";
}

// Whether the loading screen covers the screen: a shown element of the scene loader's canvas as
// large as the screen.
bool LoadingScreenShown(const UiTree& tree) {
    const std::vector<const UiElement*> loaders = WithComponent(tree, "UISceneLoader");
    // A function that returns a value cannot use ASSERT_*, which returns without one. The check
    // therefore only records the failure, and the empty test below keeps loaders[0] from being
    // read when there is no loader.
    EXPECT_EQ(loaders.size(), 1u) << "one loading screen";
    return !loaders.empty() && std::any_of(tree.begin(), tree.end(), [&](const UiElement& element) {
        // The added "/" limits the match to elements below the loader's canvas; without it the
        // canvas itself, or a sibling whose name merely starts the same way, would count. The size
        // is compared exactly with 1280x720, so this helper fits only runs without another --size.
        return element.shown && element.path.starts_with(loaders[0]->path + "/") &&
               element.rect == std::array<double, 4>{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    });
}

TEST_F(UiTreeRunTest, StartUpShowsTheLoadingScreenAndThenTheMenuAsTheOneScreen) {
    constexpr int WHILE_LOADING = 10; // LOADING_STARTED comes at frame 6, LOADING_FINISHED at 27
    Run({TreeLine(WHILE_LOADING, "loading.jsonl"), TreeLine(AFTER_START_UP, "menu.jsonl"),
         QuitLine(AFTER_START_UP + 1)});
    const UiTree loading = Tree("loading.jsonl");
    ExpectSoundTree(loading, SCREEN_WIDTH, SCREEN_HEIGHT);
    EXPECT_TRUE(LoadingScreenShown(loading));
    // The search covers the whole tree, since the menu is looked up here while the loading screen
    // lies over it. The button must exist and yet refuse clicks.
    const UiElement* coveredSettings = FindByTarget(loading, "UI_CANVAS_TRANSITION SETTINGS_CANVAS");
    ASSERT_NE(coveredSettings, nullptr);
    EXPECT_FALSE(coveredSettings->interactable) << "the loading screen takes the clicks while it shows";

    const UiTree menu = Tree("menu.jsonl");
    EXPECT_FALSE(LoadingScreenShown(menu));
    const UiElement* screen = TheOneScreen(menu);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->signature, "MENU_CANVAS");
    // Passing the screen's path narrows the search to the menu, so a settings button elsewhere in
    // the tree cannot satisfy the check.
    const UiElement* settings = FindByTarget(menu, "UI_CANVAS_TRANSITION SETTINGS_CANVAS", screen->path);
    ASSERT_NE(settings, nullptr) << "the menu has a way to the settings";
    EXPECT_TRUE(settings->interactable);
}

// Three runs, each going one step further: the first finds the settings button, the second opens
// the settings and finds the music and back buttons, the third clicks all three. With the start-up
// tree at frame 60, the clicks fall at 61 (open), 102 (music) and 112 (back), and the last tree is
// taken at 152.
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
    // Only the last transition is compared, so transitions raised during start-up do not disturb
    // the check. The click must take effect in the very frame it is scripted for.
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

    // The settings tree was taken at OPENED, so its paths are used from the next frame on. Each
    // wait of 40 frames lets a window animation finish before the tree is read.
    constexpr int FLIP = OPENED + 1;
    constexpr int BACK = FLIP + 10;
    constexpr int BACK_DONE = BACK + 40;
    // This run starts again from a fresh save at the menu, so it has to repeat the opening click
    // at the same frame before the paths from the settings tree mean anything.
    Run({ClickLine(OPEN, settingsButton->path), ClickLine(FLIP, music->path), ClickLine(BACK, back->path),
         TreeLine(BACK_DONE, "back.jsonl"), QuitLine(BACK_DONE + 1)});
    const std::vector<TraceEvent> trace = Trace();
    const std::vector<TraceEvent> toggles = EventsNamed(trace, "UI_TOGGLE_MUSIC");
    ASSERT_FALSE(toggles.empty());
    EXPECT_EQ(toggles.back().frame, static_cast<std::uint64_t>(FLIP));
    // The event carries the new state, so false means the click turned the music off.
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
    // One size is narrower than the default 16:9 (1024/768 is about 1.33) and one is wider
    // (2560/1080 is about 2.37), so the layout is tried on both sides of it.
    for (const Size size : {Size{1024, 768}, Size{2560, 1080}}) {
        const std::string name = fmt::format("{}x{}", size.width, size.height);
        SCOPED_TRACE(name);
        // One run gives both trees: at frame 60 the start-up is over but the stage has not begun,
        // and at frame 240 the stage is running.
        Run({TreeLine(AFTER_START_UP, "start.jsonl"), TreeLine(IN_STAGE, "stage.jsonl"),
             QuitLine(IN_STAGE + 1)},
            {"--size", name, "--start-stage", "1"});
        for (const char* treeName : {"start.jsonl", "stage.jsonl"}) {
            ExpectSoundTree(Tree(treeName), size.width, size.height);
        }
        const UiTree stage = Tree("stage.jsonl");
        const UiElement* hud = FindByPath(stage, "HudCanvas");
        ASSERT_NE(hud, nullptr);
        // The parentheses around the array keep the preprocessor from splitting the macro's
        // argument at the commas inside the braces.
        EXPECT_EQ(hud->rect, (std::array<double, 4>{0, 0, static_cast<double>(size.width),
                                                    static_cast<double>(size.height)}));
    }
}

TEST_F(UiTreeRunTest, AClickByAPathTheTreeShowsReachesTheGame) {
    // Both runs take these same arguments; the path read in the first would not be sure to exist
    // in the second otherwise.
    const std::vector<std::string> stage{"--start-stage", "1"};
    Run({TreeLine(IN_STAGE, "stage.jsonl"), QuitLine(IN_STAGE + 1)}, stage);
    const UiTree before = Tree("stage.jsonl");
    ExpectSoundTree(before, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* reload = FindByName(before, "ReloadButton", "HudCanvas");
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->shown);
    EXPECT_TRUE(reload->interactable);
    const UiElement* label = FindByName(before, "Label", reload->path);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "RELOAD");

    // The tree showed the button at frame 240, so the click comes at 241 and the game quits at
    // 242, leaving one frame in which the command must appear.
    Run({ClickLine(IN_STAGE + 1, reload->path), QuitLine(IN_STAGE + 2)}, stage);
    const std::vector<TraceEvent> trace = Trace();
    const std::vector<TraceEvent> reloads = EventsNamed(trace, "RELOAD_COMMAND");
    ASSERT_EQ(reloads.size(), 1u) << "the click by path raised the button's command";
    EXPECT_EQ(reloads[0].frame, static_cast<std::uint64_t>(IN_STAGE + 1));
}

} // namespace
} // namespace bulwark::e2e
