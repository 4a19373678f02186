// The game loop a person plays, headless and through the UI tree: a fresh game's play button, the
// HUD's counters, stage 1 cleared to the statistics panel and back to the map with stage 2 open,
// stage 2 started from there; the wave buttons' keys; and a fallen base, restarted and left.
#include "UiTreeRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double TIME_TOLERANCE = FRAME + 1e-4;
/// Every frame is a frame after start-up; the menu's play button is clicked in the next one.
constexpr int PLAY = AFTER_START_UP + 1;
/// The stage-start fade and the 5 s countdown put wave 0's start at frame 423, its zombies 1.5 s
/// apart; kill lines every half second take each soon after it comes.
constexpr int KILL_EVERY = 30;
constexpr int FIRST_KILL = 430;

nlohmann::json ReadAsset(const std::string& relativePath) {
    std::ifstream file(std::string(BULWARK_ASSET_DIR) + "/" + relativePath);
    EXPECT_TRUE(file) << relativePath;
    return nlohmann::json::parse(file);
}

const std::string& TextAt(const UiTree& tree, const std::string& path) {
    static const std::string none = "<no text>";
    const UiElement* element = FindByPath(tree, path);
    EXPECT_NE(element, nullptr) << path;
    EXPECT_TRUE(element != nullptr && element->shown) << path << " is not shown";
    return element != nullptr && element->text ? *element->text : none;
}

// The args of the last event named `name` raised at or before `frame`.
nlohmann::json LastArgsBefore(const std::vector<TraceEvent>& events, std::string_view name,
                              std::uint64_t frame) {
    nlohmann::json args;
    for (const TraceEvent& event : events) {
        if (event.frame <= frame && event.name == name) {
            args = event.args;
        }
    }
    EXPECT_FALSE(args.is_null()) << "no " << name << " by frame " << frame;
    return args;
}

std::size_t CountBetween(const std::vector<TraceEvent>& events, std::string_view name, std::size_t from,
                         std::size_t to) {
    std::size_t count = 0;
    for (std::size_t i = from; i < to && i < events.size(); ++i) {
        count += events[i].name == name ? 1 : 0;
    }
    return count;
}

class LoopRunTest : public UiTreeRun {
protected:
    /// The menu of a fresh game: its play button's path, checked to start the game.
    std::string PlayButtonPath() {
        Run({TreeLine(AFTER_START_UP, "menu.jsonl"), QuitLine(PLAY)});
        const UiTree menu = Tree("menu.jsonl");
        const UiElement* screen = TheOneScreen(menu);
        EXPECT_TRUE(screen != nullptr && screen->signature == "MENU_CANVAS");
        const UiElement* play =
            FindByTarget(menu, "UIMenuWindow.StartGame", screen != nullptr ? screen->path : "");
        EXPECT_TRUE(play != nullptr && play->interactable) << "the menu offers play";
        return play != nullptr ? play->path : std::string();
    }

    static void AddKills(std::vector<std::string>& script, int from, int to) {
        for (int frame = from; frame <= to; frame += KILL_EVERY) {
            script.push_back(KillLine(frame));
        }
    }
};

TEST_F(LoopRunTest, AFreshGamePlaysStageOneToItsStatisticsBackToTheMapAndIntoStageTwo) {
    const std::string play = PlayButtonPath();
    ASSERT_FALSE(play.empty());
    const std::size_t stageOneWaves = ReadAsset("Resources/Stages/Stage01.json").at("waveDatas").size();
    const int stageOneReward = ReadAsset("Resources/Stages/Stage01.json").at("stageReward").get<int>();
    const std::size_t firstWaveZombies =
        ReadAsset("Resources/Stages/Stage01.json").at("waveDatas").at(0).at("waveZombieType").size();

    // Frames of this run, found in its trace: the countdown's "4" at 183, wave 0 from 423 (its last
    // zombie out at 693), the statistics panel in place by about 2460 (N cut the second countdown
    // short, the pause stopped the third for 20 frames), the stage-end cinematic about 582 frames
    // after the panel's button.
    constexpr int COUNTDOWN = 200;
    constexpr int MID_WAVE_KEYS = 440; // J and N while the wave is fought: neither button is shown
    constexpr int BASE_HIT = 450;      // the developer key Q strikes the base by 10
    constexpr int IN_WAVE = 519;       // 89 frames after the first kill: the money count-up is done
    constexpr int CLEARED = 705;       // wave 0 ended at 700
    constexpr int CLAIM = 706;
    constexpr int PROCEED = 770; // after the coin flight
    constexpr int PAUSE = 1310;  // wave 1 ended at 1300; N in the pause must not end the countdown
    constexpr int PAUSED_PROCEED = 1320;
    constexpr int RESUME = 1330;
    constexpr int LAST_KILL = 2420;
    constexpr int STATISTICS = 2470;
    constexpr int CONFIRM = 2471;
    constexpr int IN_CINEMATIC = CONFIRM + 200;
    constexpr int ON_MAP = 3120;
    constexpr int PLAY_STAGE_TWO = 3121;
    constexpr int IN_STAGE_TWO = 3500;
    std::vector<std::string> script{ClickLine(PLAY, play),
                                    TreeLine(COUNTDOWN, "countdown.jsonl"),
                                    KeyLine(MID_WAVE_KEYS, "J"),
                                    KeyLine(MID_WAVE_KEYS + 2, "N"),
                                    KeyLine(BASE_HIT, "Q"),
                                    TreeLine(IN_WAVE, "wave.jsonl"),
                                    TreeLine(CLEARED, "cleared.jsonl"),
                                    KeyLine(CLAIM, "J"),
                                    KeyLine(PROCEED, "N"),
                                    KeyLine(PAUSE, "I"),
                                    KeyLine(PAUSED_PROCEED, "N"),
                                    KeyLine(RESUME, "I"),
                                    TreeLine(STATISTICS, "statistics.jsonl"),
                                    ClickLine(CONFIRM, "StatisticsConfirmButton"),
                                    TreeLine(IN_CINEMATIC, "cinematic.jsonl"),
                                    TreeLine(ON_MAP, "map.jsonl"),
                                    ClickLine(PLAY_STAGE_TWO, play),
                                    TreeLine(IN_STAGE_TWO, "stage2.jsonl"),
                                    QuitLine(IN_STAGE_TWO + 1)};
    AddKills(script, FIRST_KILL, LAST_KILL);
    const RunResult run = Run(script);
    EXPECT_EQ(run.output.find("is not found"), std::string::npos) << "every screen switched to exists";
    const std::vector<TraceEvent> trace = Trace();

    // Play starts wave 0 of stage 1, and the HUD is the one screen.
    const std::size_t firstWave = FindEvent(trace, "START_WAVE");
    ASSERT_LT(firstWave, trace.size());
    EXPECT_EQ(trace[firstWave].args, nlohmann::json::array({0}));
    const std::size_t toHud = FindEvent(trace, "UI_CANVAS_TRANSITION");
    ASSERT_LT(toHud, firstWave);
    EXPECT_EQ(trace[toHud].args, nlohmann::json::array({"HUD_CANVAS"}));

    const UiTree countdown = Tree("countdown.jsonl");
    ExpectSoundTree(countdown, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* hud = TheOneScreen(countdown);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->signature, "HUD_CANVAS");
    const std::string window = hud->path + "/HudWindow";
    const std::string phone = window + "/PhoneLayout";
    const int timer =
        static_cast<int>(LastArgsBefore(trace, "WAVE_TIMER_UPDATE", COUNTDOWN).at(0).get<double>());
    EXPECT_EQ(TextAt(countdown, phone + "/WaveTimer/Number"), std::to_string(timer));
    EXPECT_EQ(TextAt(countdown, window + "/WavePanel/WaveText"), "WAVE\n1/" + std::to_string(stageOneWaves));
    EXPECT_EQ(TextAt(countdown, window + "/BaseHealth/Value"), "100");
    EXPECT_EQ(TextAt(countdown, phone + "/MoneyCounter/Amount"), "0") << "a fresh game has no money";

    // Mid-wave every counter tells what the trace says.
    const UiTree wave = Tree("wave.jsonl");
    const UiElement* waveScreen = TheOneScreen(wave);
    EXPECT_TRUE(waveScreen != nullptr && waveScreen->signature == "HUD_CANVAS");
    std::size_t killedByTree = 0;
    for (const TraceEvent& kill : EventsNamed(trace, "ZOMBIE_KILLED")) {
        killedByTree += kill.frame <= static_cast<std::uint64_t>(IN_WAVE) ? 1 : 0;
    }
    ASSERT_GT(killedByTree, 0u);
    EXPECT_EQ(TextAt(wave, phone + "/ZombieCounter/Count"), std::to_string(firstWaveZombies - killedByTree));
    const nlohmann::json health = LastArgsBefore(trace, "BASE_HEALTH_CHANGE", IN_WAVE);
    EXPECT_EQ(health, nlohmann::json::array({90, 100})) << "one strike of the Q key";
    EXPECT_EQ(TextAt(wave, window + "/BaseHealth/Value"), "90");
    const int money = LastArgsBefore(trace, "MONEY_AMOUNT_CHANGED", IN_WAVE).at(0).get<int>();
    EXPECT_GT(money, 0);
    EXPECT_EQ(TextAt(wave, phone + "/MoneyCounter/Amount"), std::to_string(money));
    EXPECT_FALSE(FindByPath(wave, phone + "/WaveTimer/Number")->shown)
        << "no countdown while a wave is fought";

    // After wave 0 both wave buttons show their keys; J claims, N ends the countdown.
    const UiTree cleared = Tree("cleared.jsonl");
    const UiElement* proceed = FindByTarget(cleared, "UIProceedNextWave.FastForward", window);
    const UiElement* claim = FindByTarget(cleared, "UIClaimEndWaveCoins.Claim", window);
    ASSERT_NE(proceed, nullptr);
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(proceed->shown);
    EXPECT_TRUE(claim->shown);
    EXPECT_EQ(TextAt(cleared, proceed->path + "/Label"), "Next wave [N]");
    const std::size_t waveCleared = FindEvent(trace, "WAVE_CLEARED");
    ASSERT_LT(waveCleared, trace.size());
    int waveRewards = 0;
    for (std::size_t i = firstWave; i <= waveCleared; ++i) {
        waveRewards += trace[i].name == "MONEY_AMOUNT_CHANGED" ? trace[i].args.at(1).get<int>() : 0;
    }
    EXPECT_EQ(TextAt(cleared, claim->path + "/Label"), "Claim +" + std::to_string(2 * waveRewards) + " [J]");
    const std::vector<TraceEvent> flights = EventsNamed(trace, "UI_SPAWN_COIN_ANIMATION");
    ASSERT_EQ(flights.size(), 1u) << "J pays nothing while its button is hidden, once when shown";
    EXPECT_EQ(flights[0].frame, static_cast<std::uint64_t>(CLAIM));
    EXPECT_EQ(flights[0].args.at(0).at("addAmount"), 2 * waveRewards);
    const std::size_t secondWave = FindEvent(trace, "START_WAVE", firstWave + 1);
    ASSERT_LT(secondWave, trace.size());
    EXPECT_EQ(trace[secondWave].args, nlohmann::json::array({1}));
    EXPECT_GE(trace[secondWave].frame, static_cast<std::uint64_t>(PROCEED));
    EXPECT_LE(trace[secondWave].t - trace[waveCleared].t, 5.0 - 1.0 + TIME_TOLERANCE)
        << "N cut the 5 s countdown short";

    // N while the game is paused leaves the next countdown whole.
    const std::size_t secondCleared = FindEvent(trace, "WAVE_CLEARED", waveCleared + 1);
    const std::size_t thirdWave = FindEvent(trace, "START_WAVE", secondWave + 1);
    ASSERT_LT(thirdWave, trace.size());
    ASSERT_LT(trace[secondCleared].frame, static_cast<std::uint64_t>(PAUSE));
    EXPECT_LT(FindEvent(trace, "PAUSE_GAME", secondCleared), thirdWave);
    EXPECT_NEAR(trace[thirdWave].t - trace[secondCleared].t, 5.0, TIME_TOLERANCE);

    // The last wave ends in the statistics panel, which shows the stage's counts.
    const std::size_t stats = FindEvent(trace, "UI_TRIGGER_STAGE_STATS_POPUP");
    ASSERT_LT(stats, trace.size());
    const nlohmann::json& counts = trace[stats].args.at(0);
    const std::size_t kills = CountBetween(trace, "ZOMBIE_KILLED", 0, stats);
    EXPECT_EQ(counts.at("zombieKilled"), kills);
    EXPECT_EQ(counts.at("stageReward"), stageOneReward);
    const UiTree statistics = Tree("statistics.jsonl");
    ExpectSoundTree(statistics, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* confirm = FindByName(statistics, "StatisticsConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->interactable);
    const std::string panel = confirm->ParentPath();
    EXPECT_EQ(TextAt(statistics, panel + "/ZombiesKilled/Value"), std::to_string(kills));
    EXPECT_EQ(TextAt(statistics, panel + "/BossesKilled/Value"), "0");
    EXPECT_EQ(TextAt(statistics, panel + "/StageReward/Value"), std::to_string(stageOneReward));
    EXPECT_EQ(TextAt(statistics, panel + "/MoneyGained/Value"), counts.at("moneyGained").dump());
    EXPECT_EQ(TextAt(statistics, panel + "/HeadShots/Value"), counts.at("headshotCount").dump());
    // The money of the stage but the claimed bonus: kill rewards and the stage reward.
    const int moneyAtEnd = LastArgsBefore(trace, "MONEY_AMOUNT_CHANGED", trace[stats].frame).at(0).get<int>();
    EXPECT_EQ(counts.at("moneyGained"), moneyAtEnd - 2 * waveRewards);

    // Its button leads through the stage-end cinematic to the map: stage 1 cleared, 2 open.
    const std::size_t toMenu = FindEvent(trace, "STAGE_END_ANIMATION_FINISHED", stats);
    ASSERT_LT(toMenu, trace.size());
    EXPECT_GT(trace[toMenu].frame, static_cast<std::uint64_t>(CONFIRM));
    const UiTree cinematic = Tree("cinematic.jsonl");
    const UiElement* filmed = TheOneScreen(cinematic);
    EXPECT_TRUE(filmed != nullptr && filmed->signature == "DUMMY_CANVAS") << "the cinematic's empty screen";
    const UiTree map = Tree("map.jsonl");
    ExpectSoundTree(map, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* menu = TheOneScreen(map);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->signature, "MENU_CANVAS");
    const std::vector<const UiElement*> indicators = ShownWithComponent(map, "UIStageIndicator");
    ASSERT_GE(indicators.size(), 3u);
    const auto shownIn = [](const UiTree& tree, const UiElement* indicator, const char* child) {
        const UiElement* element = FindByPath(tree, indicator->path + "/" + child);
        return element != nullptr && element->shown;
    };
    const auto shown = [&](const UiElement* indicator, const char* child) {
        return shownIn(map, indicator, child);
    };
    EXPECT_TRUE(shownIn(cinematic, indicators[0], "Completed")) << "marked while the cinematic films the map";
    EXPECT_TRUE(shown(indicators[0], "Completed")) << "stage 1 cleared";
    EXPECT_FALSE(shown(indicators[0], "Wave"));
    EXPECT_FALSE(shown(indicators[1], "SelectButton/Lock")) << "stage 2 open";
    EXPECT_EQ(TextAt(map, indicators[1]->path + "/Wave"), "Wave 1/3");
    EXPECT_FALSE(shown(indicators[1], "Completed"));
    EXPECT_TRUE(shown(indicators[2], "SelectButton/Lock")) << "stage 3 still locked";

    // Play on the map starts the selected stage 2 at its first wave, which the save keeps.
    const std::size_t stageTwo = FindEvent(trace, "START_WAVE", toMenu);
    ASSERT_LT(stageTwo, trace.size());
    EXPECT_EQ(trace[stageTwo].args, nlohmann::json::array({static_cast<int>(stageOneWaves)}));
    const UiTree inStageTwo = Tree("stage2.jsonl");
    const UiElement* hudAgain = TheOneScreen(inStageTwo);
    ASSERT_NE(hudAgain, nullptr);
    EXPECT_EQ(hudAgain->signature, "HUD_CANVAS");
    EXPECT_EQ(TextAt(inStageTwo, window + "/BaseHealth/Value"), "100") << "a new stage, a whole base";
    const MissionSaveData saved = SavedMission(SaveFile());
    EXPECT_EQ(saved.waveIndex, static_cast<int>(stageOneWaves)) << "the furthest wave is stage 2's first";
}

TEST_F(LoopRunTest, AFallenBaseShowsGameOverWhoseRestartBringsTheZombiesBackAndWhoseLeaveReturnsToTheMap) {
    const std::string play = PlayButtonPath();
    ASSERT_FALSE(play.empty());
    // Ten strikes of the developer key Q (10 each) take the 100 of the base in wave 0.
    const auto strikes = [](int from) {
        std::vector<std::string> lines;
        for (int i = 0; i < 10; ++i) {
            lines.push_back(KeyLine(from + 2 * i, "Q"));
        }
        return lines;
    };
    constexpr int FIRST_FALL = 450;
    constexpr int OVER = 480;
    constexpr int RESTART = 481;
    constexpr int RESTARTED = 800; // the restarted wave's countdown (5 s) is over
    constexpr int SECOND_FALL = 820;
    constexpr int OVER_AGAIN = 850;
    constexpr int LEAVE = 851;
    constexpr int LEFT = 900;

    std::vector<std::string> first = strikes(FIRST_FALL);
    first.insert(first.end(), {ClickLine(PLAY, play), TreeLine(OVER, "over.jsonl"), QuitLine(OVER + 1)});
    Run(first);
    const UiTree over = Tree("over.jsonl");
    ExpectSoundTree(over, SCREEN_WIDTH, SCREEN_HEIGHT);
    const std::vector<const UiElement*> screens = ShownCanvases(over);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->signature, "HUD_CANVAS");
    const UiElement* window = FindBySignature(over, "GAME_OVER_WINDOW");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->shown);
    const UiElement* restart = FindByTarget(over, "UIHUDCanvas.RestartWave", window->path);
    const UiElement* leave = FindByTarget(over, "UIHUDCanvas.ReturnToMainMenu", window->path);
    ASSERT_NE(restart, nullptr);
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(restart->interactable);
    EXPECT_TRUE(leave->interactable);

    std::vector<std::string> script = strikes(FIRST_FALL);
    const std::vector<std::string> again = strikes(SECOND_FALL);
    script.insert(script.end(), again.begin(), again.end());
    script.insert(script.end(),
                  {ClickLine(PLAY, play), ClickLine(RESTART, restart->path),
                   TreeLine(RESTARTED, "restarted.jsonl"), TreeLine(OVER_AGAIN, "over-again.jsonl"),
                   ClickLine(LEAVE, leave->path), TreeLine(LEFT, "left.jsonl"), QuitLine(LEFT + 1)});
    Run(script);
    const std::vector<TraceEvent> trace = Trace();
    const std::size_t gameOver = FindEvent(trace, "GAME_OVER");
    ASSERT_LT(gameOver, trace.size());
    const std::size_t restarted = FindEvent(trace, "RESTART_WAVE", gameOver);
    ASSERT_LT(restarted, trace.size());
    EXPECT_EQ(trace[restarted].frame, static_cast<std::uint64_t>(RESTART));
    const std::size_t waveAgain = FindEvent(trace, "START_WAVE", restarted);
    ASSERT_LT(waveAgain, trace.size());
    EXPECT_EQ(trace[waveAgain].args, nlohmann::json::array({0}));
    EXPECT_NEAR(trace[waveAgain].t - trace[restarted].t, 5.0, TIME_TOLERANCE)
        << "time runs again after restart";
    const std::size_t secondOver = FindEvent(trace, "GAME_OVER", restarted);
    ASSERT_LT(secondOver, trace.size());
    EXPECT_GT(CountBetween(trace, "ZOMBIE_SPAWNED", restarted, secondOver), 0u) << "zombies come again";
    const UiTree afterRestart = Tree("restarted.jsonl");
    const UiElement* windowAfterRestart = FindBySignature(afterRestart, "GAME_OVER_WINDOW");
    ASSERT_NE(windowAfterRestart, nullptr);
    EXPECT_FALSE(windowAfterRestart->shown);
    EXPECT_EQ(TextAt(afterRestart, screens[0]->path + "/HudWindow/BaseHealth/Value"), "100")
        << "the base is whole";
    const UiTree overAgain = Tree("over-again.jsonl");
    const UiElement* windowAgain = FindBySignature(overAgain, "GAME_OVER_WINDOW");
    EXPECT_TRUE(windowAgain != nullptr && windowAgain->shown) << "the base falls again";

    const UiTree left = Tree("left.jsonl");
    ExpectSoundTree(left, SCREEN_WIDTH, SCREEN_HEIGHT);
    const UiElement* menu = TheOneScreen(left);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->signature, "MENU_CANVAS");
    EXPECT_LT(FindEvent(trace, "ABORT_GAME", secondOver), trace.size());
    EXPECT_EQ(FindEvent(trace, "ZOMBIE_SPAWNED", secondOver), trace.size()) << "no zombie comes on the map";
}

} // namespace
} // namespace bulwark::e2e
