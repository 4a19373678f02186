// The whole headless frame of a heavy wave: 200 zombies walking from their spawn points to the base,
// and 20 turrets of the four types and five levels around the base firing at them through their
// catalogue entries' fire models (rays, particle bolts, guided missiles, swarms, with every hit
// effect). Reports the median and the 99th percentile of the frame next to the same wave without
// turrets, and with turrets that deal no damage (200 zombies on their feet the whole time, every hit
// still taken, shown and reacted to: the steady worst case).
//
// The turrets here are stand-ins of the turret objects: each picks the first living zombie in its
// range as the target detector does and fires at its entry's attackSpeed (the continuous gun in
// bursts of bulletPerFire shots, one per frame) from a muzzle that faces the target. Turning, muzzle
// flashes and fire sounds are the turret objects' and are not measured.

#include "effects/EffectPools.h"
#include "effects/HitEffectsManager.h"
#include "enemies/EnemyPools.h"
#include "enemies/Mob.h"
#include "enemies/Spawner.h"
#include "enemies/SpawnManager.h"
#include "enemies/Zombie.h"
#include "scenes/BattlefieldBuilder.h"
#include "turrets/FireModel.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretPools.h"

#include "core/EventManager.h"
#include "core/Layers.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/events/ZombieEvents.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace bulwark {
namespace {

constexpr int ZOMBIES = 200;
constexpr float DT = 1.0f / 60.0f;
constexpr int FRAMES = 60 * 40; // the walk in and the first strikes on the base
constexpr float RING_RADIUS = 9.0f;
constexpr float MUZZLE_HEIGHT = 3.0f;

enum class Variant { NoTurrets, Turrets, TurretsWithoutDamage };

// A turret's firing, as the stand-in measures it: target search, cadence, the shot.
class BenchTurret final : public engine::Component {
public:
    const TurretInfo* info = nullptr;
    bool dealsDamage = true;
    int shots = 0;
    /// Wall time inside the fire models' InitiateFire (the shot itself: rays, pool takes, launches).
    double fireMilliseconds = 0.0;

protected:
    void OnFrame() override {
        m_Cooldown -= engine::Time::DeltaTime();
        if (m_BurstLeft > 0) {
            --m_BurstLeft;
            Shoot();
            return;
        }
        if (m_Cooldown > 0.0f) {
            return;
        }
        if (!FindTarget()) {
            m_Cooldown = SEARCH_INTERVAL;
            return;
        }
        m_Cooldown = 1.0f / info->attackSpeed;
        if (info->fireType == FireType::CONTINUOUS) {
            m_BurstLeft = info->bulletPerFire - 1;
        }
        Shoot();
    }

private:
    static constexpr float SEARCH_INTERVAL = 0.3f;

    bool FindTarget() {
        if (const Mob* current = m_Target.Get(); current != nullptr && current->IsAlive() &&
                                                  glm::distance(current->GetTransform().Position(), GetTransform().Position()) <=
                                                      info->attackRange) {
            return true;
        }
        m_Target = nullptr;
        std::array<engine::Collider*, 20> found{};
        const int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), info->attackRange, found,
                                                                 Layers::ZOMBIE_CHARACTER_LAYER);
        for (int i = 0; i < count; ++i) {
            if (Mob* mob = found[static_cast<std::size_t>(i)]->GetSceneObject().GetComponent<Mob>(); mob && mob->IsAlive()) {
                m_Target = mob;
                return true;
            }
        }
        return false;
    }

    void Shoot() {
        Mob* target = m_Target.Get();
        if (target == nullptr) {
            return;
        }
        GetTransform().LookAt(target->ZombieAimCenter());
        const auto begin = std::chrono::steady_clock::now();
        info->fireModel->InitiateFire(GetTransform(), Layers::BULLET_COLLISION_LAYER, info->accuracy, info->bulletPerFire,
                                      dealsDamage ? info->damage : 0, target->GetSceneObject());
        fireMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++shots;
    }

    engine::Handle<Mob> m_Target;
    float m_Cooldown = 0.0f;
    int m_BurstLeft = 0;
};

struct Wave {
    engine::Engine engine;
    ObjectManager* objects = nullptr;
    SpawnManager* spawns = nullptr;
    std::vector<Zombie*> zombies;
    std::vector<BenchTurret*> turrets;
    int kills = 0;

    explicit Wave(Variant variant) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Random::SetSeed(42);
        EventManager::ResetForTesting();
        EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, HandlerId{1}, [this](Zombie&) { ++kills; });
        FireModel::LoadCatalogue();
        BuildBattlefield(engine.RootScene(), nullptr);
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

        Spawner& spawner = *spawns->GetSpawner();
        const ZombieType mix[] = {ZombieType::WEAK_RUNNING, ZombieType::HARD_ARMOR_RUNNING, ZombieType::MODERATE_HELMET,
                                  ZombieType::WEAK};
        for (int i = 0; i < ZOMBIES; ++i) {
            const auto [spawn, target] = spawner.RandomSpawnPoint();
            const engine::Vec3 offset{static_cast<float>(i % 5) * 1.2f - 2.4f, 0.0f, static_cast<float>(i / 5 % 8) * 1.2f};
            const engine::Vec3 start = spawn->Position() + spawn->Rotation() * -offset;
            zombies.push_back(spawns->SpawnSingleZombie(mix[i % 4], start, *target, AgentType::DEFAULT));
        }
        if (variant == Variant::NoTurrets) {
            return;
        }
        // Every type at every level, 20 in all, on a ring around the base.
        int slot = 0;
        for (const auto& [id, info] : TurretInfo::dict()) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(slot++) / static_cast<float>(TurretInfo::dict().size());
            engine::SceneObject& object = engine.CreateObject("Turret" + std::to_string(id));
            object.GetTransform().SetPosition({RING_RADIUS * std::cos(angle), MUZZLE_HEIGHT, RING_RADIUS * std::sin(angle)});
            auto& turret = object.AddComponent<BenchTurret>();
            turret.info = info;
            turret.dealsDamage = variant == Variant::Turrets;
            turrets.push_back(&turret);
        }
    }
    ~Wave() {
        Managers::ObjectManager.Reset();
        Managers::SpawnManager.Reset();
        Managers::HitEffectsManager.Reset();
        EventManager::ResetForTesting();
    }
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    [[nodiscard]] int Alive() const {
        return static_cast<int>(std::count_if(zombies.begin(), zombies.end(), [](const Zombie* zombie) { return zombie->IsAlive(); }));
    }
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void RunWave(benchmark::State& state, Variant variant) {
    std::vector<double> frames;
    double shots = 0.0;
    double fire = 0.0;
    double kills = 0.0;
    double alive = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Wave wave(variant);
        state.ResumeTiming();
        for (int frame = 0; frame < FRAMES; ++frame) {
            const auto begin = std::chrono::steady_clock::now();
            wave.engine.Step(DT);
            const auto end = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
        state.PauseTiming();
        for (const BenchTurret* turret : wave.turrets) {
            shots += turret->shots;
            fire += turret->fireMilliseconds;
        }
        kills += wave.kills;
        alive += wave.Alive();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["shots"] = shots / runs;
    state.counters["fire_calls_ms_per_frame"] = fire / runs / FRAMES;
    state.counters["kills"] = kills / runs;
    state.counters["alive_at_end"] = alive / runs;
}

void BM_HeavyWave_WithoutTurrets(benchmark::State& state) { RunWave(state, Variant::NoTurrets); }
void BM_HeavyWave_With20Turrets(benchmark::State& state) { RunWave(state, Variant::Turrets); }
void BM_HeavyWave_With20TurretsDealingNoDamage(benchmark::State& state) { RunWave(state, Variant::TurretsWithoutDamage); }

BENCHMARK(BM_HeavyWave_WithoutTurrets)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeavyWave_With20Turrets)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HeavyWave_With20TurretsDealingNoDamage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace bulwark
