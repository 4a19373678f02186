/*
 * Builds a scene in which catalogue fire models launch pooled projectiles at real zombies, and
 * gives tests ways to read the outcome. SetUp sizes and builds the pools once the enemy fixture is
 * ready. A test then places zombies, shoots from the muzzle, steps time and inspects the pools or
 * the effects in play. Model looks names up in a catalogue that the derived fixtures load in their
 * own SetUp. The raw pointers refer to things the engine's scene holds, so they are good only
 * while that scene lives.
 */
#pragma once

#include "enemies/EnemyFixture.h"

#include "turrets/FireModel.h"
#include "turrets/TurretPools.h"

#include "effects/EffectPools.h"
#include "effects/HitEffectOptimized.h"
#include "effects/HitEffectsManager.h"

#include "core/LayerIDs.h"
#include "core/Layers.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"

#include "engine/physics/BoxCollider.h"

#include <string>
#include <vector>

namespace bulwark::test {

/// Real zombies (EnemyFixture) with the object manager, the hit-effect manager and the turret and
/// effect pools in the registry (small pools), a muzzle and the game's fire-model catalogue.
class ProjectileFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        engine::SceneObject& managers = engine.CreateObject("Managers");
        objects = &managers.AddComponent<ObjectManager>();
        effects = &managers.AddComponent<HitEffectsManager>();
        Managers::ObjectManager = objects;
        Managers::HitEffectsManager = effects;
        // The sizes are set before BuildPools so that the pools are built from them. Tests rely on
        // them: a bolt pool must count 2, and with a single swarm, At(0) is the one just fired.
        objects->m_ParticleProjectilePoolSize = 2;
        objects->m_SingleGuidedMissilePoolSize = 2;
        objects->m_SwarmPoolSize = 1;
        objects->m_HitEffectPoolSize = 8;
        objects->m_BulletTracerPoolSize = 1;
        objects->m_CartridgePoolSize = 1;
        RegisterTurretPools(*objects);
        RegisterEffectPools(*objects);
        objects->BuildPools();
        muzzle = &engine.CreateObject("Muzzle");
        muzzle->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    }
    void TearDown() override {
        // The registry outlives the test, so its entries are cleared before the base fixture tears
        // down.
        Managers::ObjectManager.Reset();
        Managers::HitEffectsManager.Reset();
        EnemyFixture::TearDown();
    }

    /// A zombie standing at `position`, facing +Z, alive with `maxHealth`.
    Zombie& ZombieAt(engine::Vec3 position, int maxHealth = 100) {
        Zombie& zombie = EnemyModels::BuildZombie(nullptr);
        zombie.GetTransform().SetPosition(position);
        zombie.GetSceneObject().SetActive(true);
        zombie.Init(ZombieData(Info(maxHealth)), Target().GetTransform());
        return zombie;
    }

    /// A box on `layer` centred at `center`.
    engine::SceneObject& Box(const std::string& name, engine::Vec3 center, engine::Vec3 size, int layer) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(center);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }

    [[nodiscard]] static const FireModel& Model(std::string_view name) {
        const FireModel* model = FireModel::Find(name);
        EXPECT_NE(model, nullptr) << name;
        return *model;
    }

    /// One shot of `model` from the muzzle at `target`.
    void Shoot(const FireModel& model, engine::SceneObject& target, int damage = 40, float accuracy = 1.0f,
               int bullets = 1) {
        model.InitiateFire(muzzle->GetTransform(), Layers::BULLET_COLLISION_LAYER, accuracy, bullets, damage, target);
    }

    /// The hit effects in play: (effect kind, position).
    struct PlayedEffect {
        int kind;
        engine::Vec3 position;
    };
    [[nodiscard]] std::vector<PlayedEffect> PlayedEffects() const {
        // Walks the pool by index, so the result is in slot order, not in the order the effects
        // began. Effects that have already ended are missing.
        std::vector<PlayedEffect> played;
        const ObjectPool<HitEffectOptimized>& pool = *objects->Pool<HitEffectOptimized>();
        for (std::size_t i = 0; i < pool.Count(); ++i) {
            const HitEffectOptimized* effect = pool.At(i);
            if (effect->BeingUsed()) {
                played.push_back({effect->LastActiveIndex(), effect->GetTransform().Position()});
            }
        }
        return played;
    }

    /// Members of T's pool (of `kind`) in use.
    template <typename T>
    [[nodiscard]] int Busy(int kind = 0) const {
        const ObjectPool<T>& pool = *objects->Pool<T>(kind);
        int busy = 0;
        for (std::size_t i = 0; i < pool.Count(); ++i) {
            // Each member that is not available adds 1: with two bolts and one in flight the sum
            // is 0 + 1 = 1.
            busy += pool.IsAvailable(*pool.At(i)) ? 0 : 1;
        }
        return busy;
    }

    void StepFor(float seconds, float dt) {
        // The 1e-4 margin keeps rounding in t from adding a step: 0.05 s at 0.01 s takes five. A
        // length that is no multiple of dt rounds up, so 0.25 s at 0.1 s takes three.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            engine.Step(dt);
        }
    }

    ObjectManager* objects = nullptr;
    HitEffectsManager* effects = nullptr;
    engine::SceneObject* muzzle = nullptr;
};

} // namespace bulwark::test
