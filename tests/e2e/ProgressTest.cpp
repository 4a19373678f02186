/*
 * Runs the game twice on one shared argument list, so both runs use the same seed, data folder and
 * preferences file, and compares their event traces. The first run gets a scripted key press and
 * the second no script, so the money the second reports has to come from what the first left
 * behind.
 */
#include "GameRun.h"
#include "TraceFile.h"

#include <gtest/gtest.h>

namespace bulwark::e2e {
namespace {

// Money earned in one run is saved at quit and given back by the next run on the same data folder,
// together with the weapon in the player's hands.
TEST(ProgressTest, MoneyAndTheEquippedWeaponSurviveARestart) {
    const auto data = MakeTempFolder("progress");
    const auto script = data / "money.jsonl";
    WriteScript(script, {R"({"frame":60,"key":"K"})"});
    const std::vector<std::string> common = {"--headless", "--seed", "5", "--data-dir", data.string(), "--prefs",
                                             (data / "prefs.json").string()};

    std::vector<std::string> first = common;
    first.insert(first.end(), {"--frames", "120", "--input-script", script.string(), "--trace-events",
                               (data / "first.jsonl").string()});
    const RunResult earned = RunGame(first);
    // A failed run stops the test here, with the game's output as the message, before its trace is
    // read.
    ASSERT_EQ(earned.exitCode, 0) << earned.output;
    const auto firstTrace = ReadTrace(data / "first.jsonl");
    const auto changes = EventsNamed(firstTrace, "MONEY_AMOUNT_CHANGED");
    ASSERT_FALSE(changes.empty()) << "the developer key K pays 50000";
    // The last change event carries the final total in its first argument; the second run is held
    // to this number.
    const int total = changes.back().args[0].get<int>();
    EXPECT_EQ(total, 50000);

    std::vector<std::string> second = common;
    second.insert(second.end(), {"--frames", "60", "--trace-events", (data / "second.jsonl").string()});
    const RunResult restarted = RunGame(second);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    const auto secondTrace = ReadTrace(data / "second.jsonl");
    const auto restored = EventsNamed(secondTrace, "SET_MONEY");
    // Exactly one restore is accepted, so a second SET_MONEY fails the test even with the right
    // amount.
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored.front().args[0].get<int>(), total);
    const auto equipped = EventsNamed(secondTrace, "GUN_EQUIPPED");
    ASSERT_FALSE(equipped.empty());
    EXPECT_EQ(equipped.back().args[0], EventsNamed(firstTrace, "GUN_EQUIPPED").back().args[0]);
}

} // namespace
} // namespace bulwark::e2e
