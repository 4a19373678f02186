// Start-up of the whole game headless, as `bulwark --headless` runs it: from the application's
// start to "MAIN_SCENE_LOAD_FINISHED" (managers, catalogues, save, every pool, the map scene with
// the battlefield and its navmesh), and the resident memory at that moment.
//
// The first run in the process is the cold one (assets parsed, fonts and clips made); later runs
// find the catalogues cached, so the `first_run_ms` counter is the figure to compare with a real
// start, and the timed median is the warm one.
#include "app/Application.h"
#include "core/EventManager.h"
#include "core/events/SceneEvents.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// "VmRSS:  123456 kB" of /proc/self/status, in MiB; 0 when the line is missing.
double StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
        }
    }
    return 0.0;
}

struct StartUp {
    double seconds = 0.0;
    double rssMiB = 0.0;
    double hwmMiB = 0.0;
};

// One headless start that stops a few frames after the map scene has loaded.
StartUp RunOnce(int run) {
    const auto data = std::filesystem::temp_directory_path() /
                      ("bulwark-bench-startup-" + std::to_string(getpid()) + "-" + std::to_string(run));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    bulwark::LaunchOptions options;
    options.headless = true;
    options.frames = 40;
    options.seed = 1;
    options.dataDir = data.string();
    options.prefsFile = (data / "prefs.json").string();

    StartUp result;
    const Clock::time_point start = Clock::now();
    static int owner = 0;
    bulwark::EventManager::AddListener(bulwark::SceneEvents::MAIN_SCENE_LOAD_FINISHED, &owner, bulwark::HandlerId{7},
                                       [&result, start] {
                                           result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
                                           result.rssMiB = StatusMiB("VmRSS");
                                           result.hwmMiB = StatusMiB("VmHWM");
                                       });
    bulwark::Application application(options);
    const int status = application.Run();
    bulwark::EventManager::RemoveListener(bulwark::SceneEvents::MAIN_SCENE_LOAD_FINISHED, &owner, bulwark::HandlerId{7});
    std::filesystem::remove_all(data);
    if (status != 0) {
        result.seconds = -1.0;
    }
    return result;
}

void BM_StartUpToMainSceneLoadFinished(benchmark::State& state) {
    static int runs = 0;
    static StartUp first;
    StartUp last;
    for (auto _ : state) {
        last = RunOnce(runs);
        if (last.seconds < 0.0) {
            state.SkipWithError("the game did not start");
            return;
        }
        if (runs++ == 0) {
            first = last;
        }
        state.SetIterationTime(last.seconds);
    }
    // Memory of the first start is that of a real one; later starts reuse the cached catalogues.
    state.counters["first_run_ms"] = first.seconds * 1000.0;
    state.counters["first_VmRSS_MiB"] = first.rssMiB;
    state.counters["first_VmHWM_MiB"] = first.hwmMiB;
    state.counters["last_VmRSS_MiB"] = last.rssMiB;
}
BENCHMARK(BM_StartUpToMainSceneLoadFinished)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
