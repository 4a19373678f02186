/*
 * Drives the built game from outside and judges it by exit code, printed output and the files it
 * leaves. The runs cover a plain headless session, the loading events, a scripted click, rejected
 * options, a missing display and a drawn frame. Tests that write files give the game its own data
 * and preferences paths in a temporary folder, so they share no save. The exit codes told apart
 * are 0 for a good run, 1 for no display and 2 for a bad command line.
 */
#include "GameRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace bulwark::e2e {
namespace {

TEST(GameRunTest, HeadlessRunOfSixHundredFramesExitsCleanly) {
    const auto data = MakeTempFolder("headless");
    const RunResult run = RunGame({"--headless", "--frames", "600", "--seed", "1", "--data-dir", data.string(),
                                   "--prefs", (data / "prefs.json").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(GameRunTest, StartUpTraceShowsTheLoadingSequenceOnce) {
    const auto data = MakeTempFolder("startup");
    const auto trace = data / "t.jsonl";
    const RunResult run = RunGame({"--headless", "--frames", "300", "--seed", "1", "--data-dir", data.string(),
                                   "--prefs", (data / "prefs.json").string(), "--trace-events", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream lines(trace);
    std::vector<std::string> order;
    std::vector<std::pair<int, int>> progress;
    std::string line;
    while (std::getline(lines, line)) {
        // One JSON object per line; parse throws on a broken line, which fails the test.
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string name = event.at("event");
        if (name == "LOADING_PROGRESS") {
            progress.emplace_back(event["args"][0].get<int>(), event["args"][1].get<int>());
        }
        // Keeps every occurrence, so the exact comparison below also fails when one of the three
        // comes twice or out of order.
        if (name == "LOADING_STARTED" || name == "MAIN_SCENE_LOAD_FINISHED" || name == "LOADING_FINISHED") {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"LOADING_STARTED", "MAIN_SCENE_LOAD_FINISHED", "LOADING_FINISHED"}));
    // The checks below read the last entry and the one before it, so two must exist.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), std::make_pair(1, 1));
    // Leaves out the last entry, the closing (1, 1), which is on another scale: the earlier ones
    // count up out of 14 and may skip numbers but not repeat.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_EQ(progress[i].second, 14);
        EXPECT_LE(progress[i].first, 13);
        if (i > 0) {
            EXPECT_GT(progress[i].first, progress[i - 1].first) << "progress rises and never repeats";
        }
    }
    EXPECT_EQ(progress[progress.size() - 2].first, 13);
}

TEST(GameRunTest, ServicesDemoRunsHeadlessAndItsButtonTakesAScriptedClick) {
    const auto data = MakeTempFolder("demo");
    const auto script = data / "click.jsonl";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts. Its quit at frame 60 comes well before the 600-frame limit.
    std::ofstream(script) << "{\"frame\":30,\"click\":\"DemoButton\"}\n{\"frame\":60,\"quit\":true}\n";
    const RunResult run = RunGame({"--headless", "--demo", "services", "--frames", "600", "--seed", "3", "--data-dir",
                                   data.string(), "--prefs", (data / "prefs.json").string(), "--input-script",
                                   script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Demo navmesh built"), std::string::npos) << run.output;
    // A click that misses its button need not change the exit code, so the output is searched for
    // the complaint too.
    EXPECT_EQ(run.output.find("cannot click"), std::string::npos) << run.output;
}

TEST(GameRunTest, BadCommandLinesExitWithStatusTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    // Each row has one bad part: an unknown option, a negative count, a zero step, a size without
    // a height, a day February doesn't have, an option with its value missing, and an unknown demo
    // name.
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--fixed-dt", "0"}, "--fixed-dt"},
        {{"--headless", "--size", "12x"}, "--size"},
        {{"--headless", "--clock", "2026-02-30T10:00:00"}, "--clock"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--headless", "--demo", "nothing"}, "--demo"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.mentions;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << run.output;
    }
}

TEST(GameRunTest, WindowedStartWithoutADisplaySaysSoAndExitsWithOne) {
    // RunGame's windowed flag stays false, which removes DISPLAY from the child, while the game
    // itself gets no "--headless" and so tries to open a window. The test thus gives the same
    // result on a machine that has a display.
    const RunResult run = RunGame({"--frames", "5"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("display"), std::string::npos) << run.output;
}

TEST(GameRunTest, WindowedRunDrawsTheSceneIntoTheScreenshot) {
    if (!CanRunWindowed()) {
        GTEST_SKIP() << "no display and no xvfb-run";
    }
    const auto data = MakeTempFolder("windowed");
    const auto shot = data / "frame.png";
    // The picture is taken at frame 20 of 30, so the run goes on past it before it ends.
    const RunResult run = RunGame({"--frames", "30", "--fixed-dt", "0.016666", "--seed", "1", "--data-dir",
                                   data.string(), "--prefs", (data / "prefs.json").string(), "--screenshot",
                                   shot.string(), "--screenshot-frame", "20"},
                                  true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asks for 3 channels whatever the PNG holds, so each pixel below is three bytes.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    std::set<unsigned> colours;
    // Samples about 9500 of the 921600 pixels. 1280 is no multiple of 97, so the sampled columns
    // shift from row to row instead of forming vertical lines.
    for (int i = 0; i < width * height; i += 97) {
        // Packs red, green and blue into one number so the set counts distinct colours: 255, 128,
        // 0 becomes 0xFF8000.
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 8u) << "the frame is (nearly) one colour: nothing was drawn";
}

} // namespace
} // namespace bulwark::e2e
