#pragma once

#include "effects/BulletTracer.h"
#include "effects/EffectPools.h"
#include "effects/HitEffectOptimized.h"
#include "effects/HitEffectsManager.h"
#include "weapons/ShootModeBase.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"
#include "core/EventManager.h"
#include "core/LayerIDs.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "enemies/ZombiePart.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bulwark::test {

/// One hit a body part took: which body and how much.
struct BodyHit {
    std::string body;
    int damage = 0;
};

/// An engine with a camera at the origin looking along +Z, the hit-effect manager and the effect
/// pools in the registry, and bodies (zombie-layer boxes with a ZombiePart) placed along the view.
/// Body hits are recorded instead of going to a zombie; each deals what it receives.
class ShotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::ResetForTesting();
        // The effect pools read their particle effects from the game's data.
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        (void)engine::Screen::SetSize(1000, 500);
        engine::Random::SetSeed(7);
        s_Hits.clear();
        ShootModeBase::SetDamageHandler(&Record);
        engine::SceneObject& managers = engine.CreateObject("Managers");
        objects = &managers.AddComponent<ObjectManager>();
        effects = &managers.AddComponent<HitEffectsManager>();
        Managers::ObjectManager = objects;
        Managers::HitEffectsManager = effects;
        objects->m_HitEffectPoolSize = 4;
        objects->m_BulletTracerPoolSize = 2;
        objects->m_CartridgePoolSize = 2;
        RegisterEffectPools(*objects);
        objects->BuildPools();
        camera = &engine.CreateObject("Camera").AddComponent<engine::Camera>();
        info.bulletDamage = 100.0f;
        info.falloffMultiplier = 1.0f;
        info.penetration = 0.0f;
        info.hitParticleSystem = ParticleSystem::NO_IMPACT;
        info.defaultPluggablePartIds = {-1, -1, -1, -1};
        weapon = std::make_unique<Weapon>(info);
    }
    void TearDown() override {
        ShootModeBase::SetDamageHandler(nullptr);
        Managers::ObjectManager.Reset();
        Managers::HitEffectsManager.Reset();
        EventManager::ResetForTesting();
        engine::Screen::Reset();
    }

    /// A body `depth` thick whose near face is `distance` ahead of the camera (on the z axis).
    engine::SceneObject& Body(const std::string& name, float distance, float depth = 0.5f, int layer = LayerIDs::ZOMBIE_LAYER,
                              engine::Vec3 size = engine::Vec3(1.0f, 1.0f, 0.0f), float x = 0.0f) {
        engine::SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        const float near = camera->NearClipPlane();
        object.GetTransform().SetPosition({x, 0.0f, near + distance + depth * 0.5f});
        object.AddComponent<engine::BoxCollider>().SetSize({size.x, size.y, depth});
        if (layer == LayerIDs::ZOMBIE_LAYER) {
            object.AddComponent<ZombiePart>();
        }
        return object;
    }

    /// Fires `mode` once through the screen centre.
    void ShootCentre(ShootModeBase& mode) {
        (void)mode.Shoot(*camera, *weapon, engine::Vec3(500.0f, 250.0f, 0.0f), engine::Vec3(0.2f, -0.2f, 0.0f));
    }

    [[nodiscard]] int BusyTracers() const {
        int busy = 0;
        for (std::size_t i = 0; i < objects->Pool<BulletTracer>()->Count(); ++i) {
            busy += objects->Pool<BulletTracer>()->At(i)->BeingUsed() ? 1 : 0;
        }
        return busy;
    }
    [[nodiscard]] std::vector<int> PlayedEffects() const {
        std::vector<int> played;
        for (std::size_t i = 0; i < objects->Pool<HitEffectOptimized>()->Count(); ++i) {
            const HitEffectOptimized* effect = objects->Pool<HitEffectOptimized>()->At(i);
            if (effect->BeingUsed()) {
                played.push_back(effect->LastActiveIndex());
            }
        }
        return played;
    }

    static std::pair<bool, std::int32_t> Record(ZombiePart& part, std::int32_t damage, const engine::Vec3&) {
        s_Hits.push_back({part.GetSceneObject().Name(), damage});
        return {false, damage};
    }

    static inline std::vector<BodyHit> s_Hits;
    static inline std::vector<engine::Vec3> s_Points;
    engine::Engine engine;
    ObjectManager* objects = nullptr;
    HitEffectsManager* effects = nullptr;
    engine::Camera* camera = nullptr;
    WeaponInfo info;
    std::unique_ptr<Weapon> weapon;
};

} // namespace bulwark::test
