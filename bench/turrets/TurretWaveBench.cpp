// The whole headless frame of a heavy wave: 200 zombies walking from their spawn points to the base,
// and 20 turrets of the four types and five levels around the base firing at them through their
// catalogue entries' fire models (rays, particle bolts, guided missiles, swarms, with every hit
// effect). Reports the median and the 99th percentile of the frame next to the same wave without
// turrets, and with turrets that deal no damage (200 zombies on their feet the whole time, every hit
// still taken, shown and reacted to: the steady worst case).
//
// The turrets are the game's own: one slot per catalogue entry (every type at every level) on a
// ring around the base, each built by the slot factory with its entry placed, facing out over the
// field; they search, turn and fire through their entries' fire models with muzzle flashes and fire
// sounds on a silent audio system. Each case runs twice: the game's frame alone (as bench_enemies
// measures the wave), and with the headless renderer the headless game runs (the particles of
// every effect advance, the player's camera gathers the meshes and billboards it sees).

#include "bench/common/HeavyWave.h"
#include "effects/EffectPools.h"
#include "effects/HitEffectsManager.h"
#include "enemies/EnemyPools.h"
#include "enemies/Spawner.h"
#include "enemies/SpawnManager.h"
#include "enemies/Zombie.h"
#include "scenes/BattlefieldBuilder.h"
#include "turrets/FireModel.h"
#include "turrets/ParticleProjectile.h"
#include "turrets/SingleGuidedMissile.h"
#include "turrets/Swarm.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPools.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/events/ZombieEvents.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace bulwark {
namespace {

constexpr int ZOMBIES = 200;
constexpr float DT = 1.0f / 60.0f;
constexpr int FRAMES = 60 * 40; // the walk in and the first strikes on the base
constexpr float RING_RADIUS = 9.0f;

enum class Variant { NoTurrets, Turrets, TurretsWithoutDamage };

struct Wave {
    engine::AudioSystem audio; // outlives the engine, as every system must
    engine::Engine engine;
    std::unique_ptr<engine::Renderer> renderer;
    ObjectManager* objects = nullptr;
    SpawnManager* spawns = nullptr;
    std::vector<Zombie*> zombies;
    std::vector<TurretSlot*> slots;
    /// The catalogue's entries without their damage, for the turrets that deal none.
    std::deque<TurretInfo> harmless;
    int kills = 0;
    int hits = 0;

    Wave(Variant variant, bool rendered) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Random::SetSeed(42);
        EventManager::ResetForTesting();
        EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, HandlerId{1}, [this](Zombie&) { ++kills; });
        EventManager::AddListener<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, this, HandlerId{2},
                                                 [this](ZombieHitInfo) { ++hits; });
        FireModel::LoadCatalogue();
        if (rendered) {
            renderer = engine::Renderer::CreateHeadless();
            engine.AddSystem(*renderer);
        }
        BuildBattlefield(engine.RootScene(), nullptr);
        // The player's view from the base over the open roads.
        engine::SceneObject& camera = engine.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.GetTransform().SetPosition({0.0f, 2.5f, 0.0f});
        camera.GetTransform().SetEulerAngles({5.0f, BattlefieldLayout::Get().playerStartHeading, 0.0f});
        engine::SceneObject& managers = engine.CreateObject("Managers");
        objects = &managers.AddComponent<ObjectManager>();
        managers.AddComponent<HitEffectsManager>();
        RegisterTurretPools(*objects);
        RegisterEnemyPools(*objects);
        RegisterEffectPools(*objects);
        spawns = &managers.AddComponent<SpawnManager>();
        Managers::ObjectManager = objects;
        Managers::SpawnManager = spawns;
        Managers::HitEffectsManager = managers.GetComponent<HitEffectsManager>();
        objects->StartRoutine(objects->Init());
        spawns->StartRoutine(spawns->Init());
        engine.Step(DT);
        engine.Step(DT);

        zombies = bench::SpawnHeavyWave(*spawns, ZOMBIES);
        if (variant == Variant::NoTurrets) {
            return;
        }
        // Every type at every level, 20 in all, on a ring around the base, each facing out.
        engine::SceneObject& base = engine.CreateObject("TurretSlots");
        const auto count = static_cast<float>(TurretInfo::dict().size());
        int slot = 0;
        for (const auto& [id, info] : TurretInfo::dict()) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(slot) / count;
            TurretSlotSettings settings;
            settings.slotId = slot++;
            settings.position = {RING_RADIUS * std::sin(angle), 0.0f, RING_RADIUS * std::cos(angle)};
            settings.heading = glm::degrees(angle);
            if (variant == Variant::TurretsWithoutDamage) {
                TurretInfo& copy = harmless.emplace_back(*info);
                copy.damage = 0;
                settings.initialTurret = &copy;
            } else {
                settings.initialTurret = info;
            }
            slots.push_back(&TurretSlotFactory::BuildSlot(base, settings));
        }
    }
    ~Wave() {
        if (renderer) {
            engine.RemoveSystem(*renderer);
        }
        Managers::ObjectManager.Reset();
        Managers::SpawnManager.Reset();
        Managers::HitEffectsManager.Reset();
        EventManager::ResetForTesting();
    }
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    /// Bolts, missiles and swarms in flight.
    [[nodiscard]] int BusyProjectiles() const {
        int busy = 0;
        const auto count = [&busy](const auto* pool) {
            for (std::size_t i = 0; pool != nullptr && i < pool->Count(); ++i) {
                busy += pool->IsAvailable(*pool->At(i)) ? 0 : 1;
            }
        };
        for (int kind = 0; kind < PROJECTILE_PARTICLE_TYPE_COUNT; ++kind) {
            count(objects->Pool<ParticleProjectile>(kind));
        }
        count(objects->Pool<SingleGuidedMissile>());
        count(objects->Pool<Swarm>());
        return busy;
    }

    [[nodiscard]] int Alive() const {
        return static_cast<int>(std::count_if(zombies.begin(), zombies.end(), [](const Zombie* zombie) { return zombie->IsAlive(); }));
    }
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void RunWave(benchmark::State& state, Variant variant) {
    const bool rendered = state.range(0) != 0;
    state.SetLabel(rendered ? "with the headless renderer" : "game frame");
    std::vector<double> frames;
    double kills = 0.0;
    double hits = 0.0;
    double alive = 0.0;
    double busy = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Wave wave(variant, rendered);
        state.ResumeTiming();
        for (int frame = 0; frame < FRAMES; ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            wave.engine.Step(DT);
            const auto end = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        state.PauseTiming();
        kills += wave.kills;
        hits += wave.hits;
        alive += wave.Alive();
        busy += wave.BusyProjectiles();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["busy_projectiles_at_end"] = busy / runs;
    state.counters["kills"] = kills / runs;
    state.counters["hits"] = hits / runs;
    state.counters["alive_at_end"] = alive / runs;
}

void BM_HeavyWave_WithoutTurrets(benchmark::State& state) { RunWave(state, Variant::NoTurrets); }
void BM_HeavyWave_With20Turrets(benchmark::State& state) { RunWave(state, Variant::Turrets); }
void BM_HeavyWave_With20TurretsDealingNoDamage(benchmark::State& state) { RunWave(state, Variant::TurretsWithoutDamage); }

BENCHMARK(BM_HeavyWave_WithoutTurrets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeavyWave_With20Turrets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeavyWave_With20TurretsDealingNoDamage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace bulwark
