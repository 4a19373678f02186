// One 12-pellet shotgun shot with pass-through into a crowd of 200 zombies: the ray casts, the
// zombies' damage rule, the events and the effects taken from pools. Then an automatic weapon held
// down for a wave: ten shots a second while the engine steps the crowd frame by frame. Both count
// the heap allocations made after warm-up with a replaced global operator new.
#include "effects/BulletTracer.h"
#include "effects/EffectPools.h"
#include "effects/HitEffectOptimized.h"
#include "effects/HitEffectsManager.h"
#include "weapons/MultiShootMode.h"
#include "weapons/SingleShootMode.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "enemies/EnemyModels.h"
#include "enemies/PlayerWeapon.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieData.h"
#include "enemies/ZombieHitInfo.h"
#include "core/events/ZombieEvents.h"
#include "enemies/ZombieInfo.h"

#include "core/Layers.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_Allocations{0};
} // namespace

// GCC cannot see that these pairs match; they do (malloc and free throughout).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace bulwark;

constexpr int CROWD = 200;
constexpr float FRAME = 1.0f / 60.0f;

// An engine with the effect pools, the surface table, a camera at the origin looking along +Z and
// 200 zombies standing in a block ahead of it (10 abreast, 20 deep, 1.2 units apart).
struct Battlefield {
    Battlefield() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        (void)engine::Screen::SetSize(1280, 720);
        engine::Random::SetSeed(11);
        EventManager::ResetForTesting();
        PlayerWeapon::SetReader([] { return PlayerWeaponStats{60.0f, 2.0f}; });
        engine::SceneObject& managers = engine.CreateObject("Managers");
        objects = &managers.AddComponent<ObjectManager>();
        effects = &managers.AddComponent<HitEffectsManager>();
        Managers::ObjectManager = objects;
        Managers::HitEffectsManager = effects;
        RegisterEffectPools(*objects);
        objects->BuildPools();
        camera = &engine.CreateObject("Camera").AddComponent<engine::Camera>();
        camera->GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
        engine::SceneObject& target = engine.CreateObject("Target");
        target.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        ZombieInfo info;
        info.maxHealth = 2000000000; // nobody dies: every shot meets the same crowd
        info.moveSpeed = 0;
        info.minZombieModelIntervalIndex = 0;
        info.maxZombieModelIntervalIndex = 4;
        for (int i = 0; i < CROWD; ++i) {
            Zombie& zombie = EnemyModels::BuildZombie(nullptr);
            zombie.GetTransform().SetPosition({-5.4f + 1.2f * static_cast<float>(i % 10), 0.0f,
                                               6.0f + 1.2f * static_cast<float>(i / 10)});
            zombie.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
            zombie.GetSceneObject().SetActive(true);
            zombie.Init(ZombieData(info), target.GetTransform());
        }
        engine.Step(FRAME);
    }
    ~Battlefield() {
        Managers::ObjectManager.Reset();
        Managers::HitEffectsManager.Reset();
        PlayerWeapon::SetReader(nullptr);
        EventManager::ResetForTesting();
    }

    void FreeEffects() {
        objects->Pool<HitEffectOptimized>()->DeactivateAll();
        objects->Pool<BulletTracer>()->DeactivateAll();
    }

    engine::Engine engine;
    ObjectManager* objects = nullptr;
    HitEffectsManager* effects = nullptr;
    engine::Camera* camera = nullptr;
};

void BM_ShotgunShotIntoCrowd(benchmark::State& state) {
    Battlefield field;
    WeaponInfo info;
    info.bulletDamage = 20.0f;
    info.penetration = 60.0f;
    info.falloffMultiplier = 0.95f;
    info.hitParticleSystem = ParticleSystem::NO_IMPACT;
    info.defaultPluggablePartIds = {-1, -1, -1, -1};
    Weapon weapon(info);
    ShootModeData data;
    data.type = ShootModeType::MULTI;
    data.m_BulletCount = 12;
    data.m_DistortAmount = 0.06f;
    MultiShootMode shotgun(data);
    long long hits = 0;
    EventManager::AddListener<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, &hits, HandlerId{1},
                                             [&hits](ZombieHitInfo) { ++hits; });
    const engine::Vec3 centre{640.0f, 300.0f, 0.0f};
    const engine::Vec3 muzzle{0.2f, 1.3f, 0.4f};
    for (int i = 0; i < 200; ++i) { // warm-up: pools, caches, first-use tables
        (void)shotgun.Shoot(*field.camera, weapon, centre, muzzle);
        field.FreeEffects();
    }
    const long long before = g_Allocations.load();
    hits = 0;
    long long shots = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shotgun.Shoot(*field.camera, weapon, centre, muzzle));
        ++shots;
        state.PauseTiming();
        field.FreeEffects(); // in play the effects park themselves long before the next shot
        state.ResumeTiming();
    }
    state.counters["allocs_per_shot"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(shots));
    state.counters["hits_per_shot"] = static_cast<double>(hits) / static_cast<double>(shots);
    state.counters["effects_pool"] = static_cast<double>(field.objects->Pool<HitEffectOptimized>()->Count());
}
BENCHMARK(BM_ShotgunShotIntoCrowd)->Unit(benchmark::kMicrosecond);

// The reference: the physics queries alone, 12 pellet rays and their pass-through segments (36 casts)
// against the same crowd, with one pose update per shot as a moved effect causes in play.
void BM_RawRaycastsOfOneShot(benchmark::State& state) {
    Battlefield field;
    engine::RaycastHit hit;
    engine::Random::SetSeed(5);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 12; ++i) {
        rays.push_back(field.camera->ScreenPointToRay(
            engine::Vec3(640.0f + engine::Random::Range(-38.0f, 38.0f), 300.0f + engine::Random::Range(-21.0f, 21.0f), 0.0f)));
    }
    engine::SceneObject& mover = field.engine.CreateObject("Mover");
    float x = 0.0f;
    for (auto _ : state) {
        mover.GetTransform().SetPosition({x += 1.0f, -100.0f, 0.0f});
        for (const engine::Ray& ray : rays) {
            engine::Vec3 origin = ray.Origin;
            for (int segment = 0; segment < 3; ++segment) {
                if (!engine::Physics::Raycast(origin, ray.Direction, hit, std::numeric_limits<float>::infinity(),
                                              Layers::BULLET_COLLISION_LAYER)) {
                    break;
                }
                origin = hit.point + ray.Direction * 3.0f;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RawRaycastsOfOneShot)->Unit(benchmark::kMicrosecond);

void BM_AutomaticHeldForAWave(benchmark::State& state) {
    Battlefield field;
    WeaponInfo info;
    info.bulletDamage = 30.0f;
    info.penetration = 40.0f;
    info.falloffMultiplier = 0.97f;
    info.hitParticleSystem = ParticleSystem::NO_IMPACT;
    info.defaultPluggablePartIds = {-1, -1, -1, -1};
    Weapon weapon(info);
    SingleShootMode rifle(ShootModeData{});
    const engine::Vec3 muzzle{0.2f, 1.3f, 0.4f};
    // One wave: 30 s at 60 frames a second, a shot every sixth frame, sweeping across the crowd.
    constexpr int WAVE_FRAMES = 1800;
    const auto wave = [&] {
        for (int frame = 0; frame < WAVE_FRAMES; ++frame) {
            if (frame % 6 == 0) {
                const float x = 440.0f + static_cast<float>((frame / 6) % 40) * 10.0f;
                (void)rifle.Shoot(*field.camera, weapon, engine::Vec3(x, 300.0f, 0.0f), muzzle);
            }
            field.engine.Step(FRAME);
        }
    };
    wave(); // warm-up
    const long long before = g_Allocations.load();
    long long waves = 0;
    for (auto _ : state) {
        wave();
        ++waves;
    }
    state.counters["allocs_per_wave"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(waves));
    state.counters["shots_per_wave"] = WAVE_FRAMES / 6;
}
BENCHMARK(BM_AutomaticHeldForAWave)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
