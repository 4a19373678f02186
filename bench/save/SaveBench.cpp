// Writing and reading a full save (all six entries, 20 weapons) in the game, against the standard
// binary formatter (Mono) doing the same for the same dictionary of C# records in this run.
// The formatter's figures come from the C# program, which times its own loop; the ratios are
// formatter time / game time.

#include "RandomSaveGame.h"

#include "save/SaveCodec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace bulwark;

constexpr int WEAPONS = 20;

struct FormatterTimes {
    double writeNs = 0;
    double readNs = 0;
    bool ok = false;
};

const FormatterTimes& Formatter() {
    static const FormatterTimes times = [] {
        FormatterTimes result;
#ifdef BULWARK_FORMATTER_EXE
        const std::string command = std::string(BULWARK_MONO) + " " + BULWARK_FORMATTER_EXE + " bench 3000";
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            int bytes = 0;
            result.ok = std::fscanf(pipe, "write_ns=%lf read_ns=%lf bytes=%d", &result.writeNs, &result.readNs, &bytes) == 3;
            ::pclose(pipe);
        }
        if (!result.ok) {
            std::fprintf(stderr, "formatter comparison failed: \"%s\" printed no times\n", command.c_str());
        }
#else
        std::fprintf(stderr, "formatter comparison skipped: mono or mcs was missing when the build was configured\n");
#endif
        return result;
    }();
    return times;
}

SaveGame FullSave() { return savetest::RandomSaveGame(2024).Full(WEAPONS); }

void Report(benchmark::State& state, double formatterNs) {
    state.counters["bytes"] = static_cast<double>(SaveCodec::Encode(FullSave()).size());
    if (Formatter().ok) {
        state.counters["formatter_ns"] = formatterNs;
        // Filled in with the measured time per iteration after the run (see main).
        state.counters["formatter_over_game"] =
            benchmark::Counter(formatterNs * 1e-9 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}

void BM_GameWriteFullSave(benchmark::State& state) {
    const SaveGame game = FullSave();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = SaveCodec::Encode(game);
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, Formatter().writeNs);
}
BENCHMARK(BM_GameWriteFullSave);

void BM_GameReadFullSave(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SaveCodec::Encode(FullSave());
    for (auto _ : state) {
        SaveDecodeResult decoded = SaveCodec::Decode(bytes);
        benchmark::DoNotOptimize(decoded.game);
    }
    Report(state, Formatter().readNs);
}
BENCHMARK(BM_GameReadFullSave);

} // namespace
