// A fixed-seed run of stage 1 with a fixed frame time, the same script and the same number of frames
// must leave the same trace: every event in order with its frame and payload, which includes the
// zombies' positions (the hit points of probe lines that deal 1 damage to each), their health (the
// kills), the base health, the money and the wave counters.
//
// When a change moves the stored hash on purpose (new events, other content, a changed rule), run
// this test, take the hash it prints, put it in STORED_HASH, and say in the commit message why the
// run changed. A hash that moves without such a reason is a determinism fault: look for unseeded
// random numbers, wall-clock reads or iteration over pointer-keyed containers.
#include "GameRun.h"
#include "TraceFile.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>

namespace bulwark::e2e {
namespace {

constexpr std::uint64_t STORED_HASH = 0xddb6df1b342aca37ull;

// FNV-1a over the frame, name and payload of every event; the real-time field is left out, since
// it is the wall clock in windowed runs.
std::uint64_t HashOf(const std::vector<TraceEvent>& events) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](const std::string& text) {
        for (const unsigned char c : text) {
            hash = (hash ^ c) * 0x100000001b3ull;
        }
        hash = (hash ^ 0xffu) * 0x100000001b3ull;
    };
    for (const TraceEvent& event : events) {
        mix(std::to_string(event.frame));
        mix(event.name);
        mix(event.args.dump());
    }
    return hash;
}

std::uint64_t RunAndHash(const std::string& name, std::size_t& eventCount) {
    const auto data = MakeTempFolder(name);
    const auto trace = data / "trace.jsonl";
    WriteScript(data / "script.jsonl", {
                                           R"({"frame":700,"damage":{"zombies":"all","amount":1}})",
                                           R"({"frame":900,"damage":{"zombies":"all","amount":1}})",
                                           R"({"frame":1000,"kill":"all"})",
                                           R"({"frame":2200,"damage":{"zombies":"all","amount":1}})",
                                           R"({"frame":3000,"damage":{"zombies":"all","amount":1}})",
                                       });
    const RunResult run = RunGame({"--headless", "--start-stage", "1", "--frames", "3000", "--fixed-dt",
                                   "0.0166666675", "--seed", "20240611", "--data-dir", data.string(), "--prefs",
                                   (data / "prefs.json").string(), "--trace-events", trace.string(),
                                   "--input-script", (data / "script.jsonl").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<TraceEvent> events = ReadTrace(trace);
    eventCount = events.size();
    return HashOf(events);
}

TEST(DeterminismTest, AFixedSeedStageRunEndsInTheStoredStateHash) {
    std::size_t firstCount = 0;
    std::size_t secondCount = 0;
    const std::uint64_t first = RunAndHash("determinism-1", firstCount);
    const std::uint64_t second = RunAndHash("determinism-2", secondCount);
    ASSERT_GT(firstCount, 0u);
    EXPECT_EQ(first, second) << "two runs of the same binary differ (" << firstCount << " and " << secondCount
                             << " events): the run is not deterministic";
    EXPECT_EQ(first, STORED_HASH) << fmt::format(
        "the stage run changed: hash 0x{:016x} over {} events. If the change is intended, store this value "
        "in STORED_HASH and say why in the commit message.",
        first, firstCount);
}

} // namespace
} // namespace bulwark::e2e
