// 1,000 running position tweens per frame through the tween manager, next to a raw loop that does
// the same interpolation (out-quad, endless yoyo) on the same transforms. The ratio benchmark runs
// both in each iteration and reports manager time / raw time.
#include "engine/core/Engine.h"
#include "engine/platform/RandomStream.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Measures the per-frame cost of the tween manager and of a plain loop, first separately and then
// interleaved. A Scene gives each mover both an endless tween and a RawMove with the same target
// and duration, and steps the engine once before timing begins. Manager and loop keep separate
// progress but write the same transforms; the loop computes positions from its stored end points,
// so what the manager wrote does not affect it.
constexpr int TWEEN_COUNT = 1000;
constexpr float FRAME = 1.0f / 60.0f;

// What the raw loop keeps per moving object: the least a hand-written loop needs.
struct RawMove {
    engine::Transform* transform;
    engine::Vec3 from;
    engine::Vec3 to;
    float duration;
    float time;
    // Completed passes; an odd count means the object is on its way back.
    int loop;
};

struct Scene {
    engine::Engine engine;
    std::vector<RawMove> raw;

    Scene() {
        engine::RandomStream random(11);
        for (int i = 0; i < TWEEN_COUNT; ++i) {
            engine::Transform& transform = engine.CreateObject("Mover" + std::to_string(i)).GetTransform();
            const engine::Vec3 to{random.Range(-50.0f, 50.0f), random.Range(0.0f, 5.0f), random.Range(-50.0f, 50.0f)};
            const float duration = random.Range(1.0f, 3.0f);
            engine::Tween::LocalMove(transform, to, duration)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
            raw.push_back({&transform, transform.LocalPosition(), to, duration, 0.0f, 0});
        }
        engine.Step(FRAME); // every tween starts (reads its start value) here
    }

    void RawUpdate(float dt) {
        for (RawMove& move : raw) {
            move.time += dt;
            // Carries the remainder into the next pass instead of dropping it: with duration 1, a
            // time of 1.007 becomes 0.007 and the pass count rises by one. The duration must be
            // above zero or this would not end; Scene draws it from 1 to 3.
            while (move.time >= move.duration) {
                move.time -= move.duration;
                ++move.loop;
            }
            float progress = move.time / move.duration;
            if (move.loop & 1) {
                // Mirrored before easing, so the way back retraces the same curve in reverse.
                progress = 1.0f - progress;
            }
            // Out-quad: fast at first, slowing towards the end. Half the progress already gives
            // 0.5 * 1.5 = 0.75 of the distance.
            const float eased = progress * (2.0f - progress);
            move.transform->SetLocalPosition(move.from + (move.to - move.from) * eased);
        }
    }
};

void BM_TweenManager1000Tweens(benchmark::State& state) {
    Scene scene;
    engine::TweenManager& manager = engine::TweenManager::Get();
    for (auto _ : state) {
        // Calls the manager directly rather than engine.Step, which keeps the rest of the engine's
        // frame out of the measurement.
        manager.Update(engine::UpdateType::Game, FRAME);
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_TweenManager1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_RawLoop1000Moves(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.RawUpdate(FRAME);
        // Makes the compiler treat the written positions as observed, so it cannot drop the
        // stores.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawLoop1000Moves)->Unit(benchmark::kMicrosecond);

void BM_TweenManagerOverRawRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scene scene;
    engine::TweenManager& manager = engine::TweenManager::Get();
    // The braces matter: a duration declared without them would start with an indeterminate value.
    Clock::duration tweens{};
    Clock::duration raw{};
    for (auto _ : state) {
        const auto start = Clock::now();
        manager.Update(engine::UpdateType::Game, FRAME);
        const auto middle = Clock::now();
        scene.RawUpdate(FRAME);
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        tweens += middle - start;
        raw += end - middle;
    }
    // Both totals are in the same clock ticks, so the unit cancels and no conversion is needed.
    state.counters["ratio"] = static_cast<double>(tweens.count()) / static_cast<double>(raw.count());
    state.counters["tween_us"] =
        std::chrono::duration<double, std::micro>(tweens).count() / static_cast<double>(state.iterations());
    state.counters["raw_us"] =
        std::chrono::duration<double, std::micro>(raw).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenManagerOverRawRatio)->Unit(benchmark::kMicrosecond);

} // namespace
