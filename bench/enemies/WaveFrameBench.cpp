// The whole headless frame of a wave of 200 zombies walking from their spawn points to the base and
// striking it: navigation, colliders, animation, routines and game code. Reports the median and the
// 99th percentile of the frame time over the walk and the attack, and, for comparison, the same
// frames with the animators or the hit colliders switched off (what each costs).

#include "bench/common/HeavyWave.h"
#include "effects/EffectPools.h"
#include "enemies/EnemyPools.h"
#include "enemies/Spawner.h"
#include "enemies/SpawnManager.h"
#include "enemies/Zombie.h"
#include "scenes/BattlefieldBuilder.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/events/MissionEvents.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bulwark {
namespace {

constexpr int ZOMBIES = 200;
constexpr float DT = 1.0f / 60.0f;
// 1800 steps of 1/60 s make 30 simulated seconds. The border between walk and attack is this frame
// number alone; no zombie's state is checked to move it.
constexpr int WALK_FRAMES = 60 * 30;   // long enough for the slow ones to arrive
constexpr int ATTACK_FRAMES = 60 * 10; // everyone striking

enum class Variant { Full, NoAnimation, NoHitColliders };

// One complete game set up for a run. The listener captures this, which is why copying is deleted.
// The engine is declared first and so destroyed last, after the destructor body has cleared the
// global manager slots and the bus.
struct Wave {
    engine::Engine engine;
    ObjectManager* objects = nullptr;
    SpawnManager* spawns = nullptr;
    std::vector<Zombie*> zombies;
    int attacks = 0;

    explicit Wave(Variant variant) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        // The seed is set before the battlefield is built and the wave spawned, so the variants
        // start from the same random sequence.
        engine::Random::SetSeed(42);
        EventManager::ResetForTesting();
        EventManager::AddListener<int>(MissionEvents::ATTACK_BASE, this, HandlerId{1}, [this](int) { ++attacks; });
        BuildBattlefield(engine.RootScene(), nullptr);
        engine::SceneObject& managers = engine.CreateObject("Managers");
        objects = &managers.AddComponent<ObjectManager>();
        RegisterEnemyPools(*objects);
        RegisterEffectPools(*objects);
        spawns = &managers.AddComponent<SpawnManager>();
        // The global slots are filled before the Init routines start and before the first step, so
        // code that looks the managers up there finds them set.
        Managers::ObjectManager = objects;
        Managers::SpawnManager = spawns;
        objects->StartRoutine(objects->Init());
        spawns->StartRoutine(spawns->Init());
        // These two frames give the Init routines time to advance before the wave is requested
        // from the spawn manager.
        engine.Step(DT);
        engine.Step(DT);

        zombies = bench::SpawnHeavyWave(*spawns, ZOMBIES);
        for (Zombie* zombie : zombies) {
            if (variant == Variant::NoAnimation) {
                // Switched off after spawning, so the spawn itself is the same in all variants.
                // The animator object stays in place, and RunWave still reads its IsAttacking flag
                // at the end.
                zombie->GetAnimator()->SetEnabled(false);
            }
            if (variant == Variant::NoHitColliders) {
                for (const auto& collider : zombie->m_HitColliders) {
                    collider.Get()->SetEnabled(false);
                }
            }
        }
    }
    ~Wave() {
        Managers::ObjectManager.Reset();
        Managers::SpawnManager.Reset();
        EventManager::ResetForTesting();
    }
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

// One benchmark iteration is a whole wave of 2400 frames, so the library's own time is per wave.
// The frame figures come from separate clock readings around each step, collected over all
// iterations.
void RunWave(benchmark::State& state, Variant variant) {
    std::vector<double> walk;
    std::vector<double> attack;
    int attacks = 0;
    int arrived = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Wave wave(variant);
        state.ResumeTiming();
        for (int frame = 0; frame < WALK_FRAMES + ATTACK_FRAMES; ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            wave.engine.Step(DT);
            const auto end = std::chrono::steady_clock::now();
            (frame < WALK_FRAMES ? walk : attack).push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        state.PauseTiming();
        attacks += wave.attacks;
        // Overwritten by each iteration, so the counter reports the last wave, whereas the strikes
        // are summed here and averaged over the iterations below.
        arrived = static_cast<int>(std::count_if(wave.zombies.begin(), wave.zombies.end(), [](Zombie* zombie) {
            return zombie->GetAnimator()->GetBool("IsAttacking");
        }));
        state.ResumeTiming();
    }
    std::vector<double> all = walk;
    all.insert(all.end(), attack.begin(), attack.end());
    state.counters["frame_median_ms"] = Percentile(all, 0.5);
    state.counters["frame_p99_ms"] = Percentile(all, 0.99);
    state.counters["walk_median_ms"] = Percentile(walk, 0.5);
    state.counters["walk_p99_ms"] = Percentile(walk, 0.99);
    state.counters["attack_median_ms"] = Percentile(attack, 0.5);
    state.counters["attack_p99_ms"] = Percentile(attack, 0.99);
    state.counters["attacking_zombies"] = arrived;
    state.counters["base_strikes"] = static_cast<double>(attacks) / static_cast<double>(state.iterations());
}

void BM_WaveOf200_WholeFrame(benchmark::State& state) { RunWave(state, Variant::Full); }
void BM_WaveOf200_WithoutAnimation(benchmark::State& state) { RunWave(state, Variant::NoAnimation); }
void BM_WaveOf200_WithoutHitColliders(benchmark::State& state) { RunWave(state, Variant::NoHitColliders); }

// The iteration count is fixed because one iteration is already 40 simulated seconds. Two waves
// give 4800 frame samples; the comparison variants make do with 2400.
BENCHMARK(BM_WaveOf200_WholeFrame)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WaveOf200_WithoutAnimation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WaveOf200_WithoutHitColliders)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace bulwark
