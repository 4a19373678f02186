// Cost of the frame loop itself: idle components, waiting and resuming routines, routine churn,
// next to plain std::function callbacks doing the same bookkeeping as the reference.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;

constexpr float DT = 1.0f / 60.0f;

class IdleComponent : public Component {
public:
    int frames = 0;
    void OnFrame() override { benchmark::DoNotOptimize(++frames); }
};

class Host : public Component {};

Routine WaitLong() {
    for (;;) {
        co_await engine::WaitForSeconds(1000.0f);
    }
}

Routine EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

Routine OneFrame() { co_await engine::NextFrame{}; }

// 10,000 components with an empty OnFrame: per-frame cost of the component phase.
void BM_IdleComponents(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.CreateObject("Idle").AddComponent<IdleComponent>();
    }
    engine.Step(DT);
    for (auto _ : state) {
        engine.Step(DT);
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleComponents)->Arg(10000);

// 1,000 routines waiting for a time far away: the frame should not pay per waiting routine.
void BM_WaitingRoutines(benchmark::State& state) {
    Engine engine;
    Host& host = engine.CreateObject("Host").AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        host.StartRoutine(WaitLong());
    }
    for (auto _ : state) {
        engine.Step(DT);
    }
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingRoutines)->Arg(1000);

// 1,000 routines resumed every frame.
void BM_ResumedRoutines(benchmark::State& state) {
    Engine engine;
    Host& host = engine.CreateObject("Host").AddComponent<Host>();
    int counter = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        host.StartRoutine(EveryFrame(counter));
    }
    for (auto _ : state) {
        engine.Step(DT);
    }
    benchmark::DoNotOptimize(counter);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumedRoutines)->Arg(1000);

// 1,000 routines started and ended every frame (frames come from the pool after warm-up).
void BM_RoutineChurn(benchmark::State& state) {
    Engine engine;
    Host& host = engine.CreateObject("Host").AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            host.StartRoutine(OneFrame());
        }
        engine.Step(DT);
    }
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineChurn)->Arg(1000);

// The reference: 1,000 timer callbacks in a vector of std::function, each checked and called.
void BM_ReferenceFunctionTimers(benchmark::State& state) {
    struct Timer {
        double due;
        std::function<void()> callback;
    };
    const int count = static_cast<int>(state.range(0));
    int counter = 0;
    std::vector<Timer> timers;
    for (int i = 0; i < count; ++i) {
        timers.push_back({0.0, [&counter] { ++counter; }});
    }
    double now = 0.0;
    for (auto _ : state) {
        now += DT;
        for (Timer& timer : timers) {
            if (timer.due <= now) {
                timer.callback();
                timer.due = now + DT;
            }
        }
        benchmark::DoNotOptimize(counter);
    }
    state.counters["ns_per_callback"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReferenceFunctionTimers)->Arg(1000);

} // namespace
