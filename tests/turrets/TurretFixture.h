/*
 * Provides an engine in which turret slots can be tested without projectiles or real zombies. A
 * test makes an entry, places it on a slot built by the factory, spawns mobs and steps frames,
 * then reads what the recording fire model collected. Entries made here share that one recorder,
 * so shots of several turrets end up in one list in firing order. Global state such as the time
 * scale and the event listeners is reset around each test, so that none leaks into the next.
 */
#pragma once

#include "turrets/FireModel.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "turrets/TurretSlot.h"
#include "turrets/TurretSlotFactory.h"

#include "core/EventManager.h"
#include "core/LayerIDs.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "enemies/Mob.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace bulwark::test {

/// A fire model that records its shots: when, at whom, with what.
class RecordingFireModel final : public FireModel {
public:
    struct Shot {
        double time = 0.0;
        // Serves to tell which object was shot at; the record does not keep that object alive.
        const engine::SceneObject* target = nullptr;
        std::uint32_t mask = 0;
        float accuracy = 0.0f;
        std::int32_t damage = 0;
    };

    RecordingFireModel() : FireModel("RecordingShots", FireModelKind::Ray) {}

    // Mutable because Fire is const in the base class yet has to append here.
    mutable std::vector<Shot> shots;
    // Optional. It runs after the shot is stored, so shots.size() already includes the current
    // one, and a test can change a mob in the middle of a burst.
    std::function<void()> onShot;

protected:
    void Fire(const engine::Transform& /*muzzleTransform*/, std::uint32_t collisionMask, float accuracy,
              std::int32_t damage, engine::SceneObject& targetAgent) const override {
        shots.push_back({engine::Time::GameTime(), &targetAgent, collisionMask, accuracy, damage});
        if (onShot) {
            onShot();
        }
    }
};

/// The least an enemy needs to be a turret's target: health, a character collider, an aim point.
class TargetMob final : public Mob {
public:
    TargetMob() : Mob(++s_NextId) {}

    // The hit is ignored: health changes only when a test writes to it.
    std::pair<bool, std::int32_t> TakeDamage(ZombieHitInfo /*hitInfo*/) override { return {false, 0}; }
    void WriteTrace(TraceWriter& /*writer*/) const override {}

    std::int32_t health = 100;

protected:
    [[nodiscard]] const MobInfoBase& Info() const override { return m_Info; }
    [[nodiscard]] std::int32_t Health() const override { return health; }

private:
    // Incremented before use, so ids start at 1 and run on from test to test, never repeating
    // within the process.
    static inline std::int64_t s_NextId = 0;
    MobInfoBase m_Info;
};

/// The mission's pause as slots read it.
class FakePlayState final : public engine::Component, public PlayState {
public:
    bool paused = false;
    [[nodiscard]] bool InGame() const override { return true; }
    [[nodiscard]] bool IsPaused() const override { return paused; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override { return std::nullopt; }
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override {
        return std::nullopt;
    }
};

/// An engine with a slot built by the factory, recording fire models and hand-made entries.
class TurretFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        // Listeners left by an earlier test could refer to objects that are gone, so they are
        // dropped both before and after a test.
        EventManager::ResetForTesting();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::SetSeed(1234);
        engine::Time::SetTimeScale(1.0f);
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        // The engine is a member and is destroyed only after TearDown, so the registry must let go
        // of the play state here, or the next test could find a dead object.
        Managers::PlayState = {};
        EventManager::ResetForTesting();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }

    /// An entry of its own (kept by the fixture), firing through `shots`.
    TurretInfo& Entry(int id, FireType fireType, float attackSpeed = 1.0f, int bulletPerFire = 1) {
        TurretInfo& info = m_Entries.emplace_back();
        info.turretName = "Test" + std::to_string(id);
        info.turretID = id;
        info.fireType = fireType;
        info.turretLevel = TurretLevel::ONE;
        info.attackSpeed = attackSpeed;
        info.bulletPerFire = bulletPerFire;
        info.attackRange = 30.0f;
        // Damage and prices grow with the id so that entries can be told apart: id 3 gives 43
        // damage, a cost of 4000 and a sell price of 2000.
        info.damage = 40 + id;
        info.accuracy = 0.75f;
        info.cost = 1000 * (id + 1);
        info.sellPrice = 500 * (id + 1);
        info.mesh = "Turrets/AutomaticGun";
        info.material = "Turrets/Level1";
        info.platformMesh = "Turrets/Platform";
        info.platformMaterial = "Turrets/Level1";
        info.muzzlePosition = {0.0f, 1.0f, 1.2f};
        info.turretPosition = {0.0f, 0.25f, 0.0f};
        info.fireModel = &shots;
        return info;
    }

    /// `next` is the level after `info`.
    static void Chain(TurretInfo& info, TurretInfo& next) {
        info.upgradeTargetInfo = &next;
        info.isUpgradeable = true;
        // The new level is taken from `info`, so a longer chain has to be linked from the lowest
        // level up.
        next.turretLevel = static_cast<TurretLevel>(static_cast<int>(info.turretLevel) + 1);
    }

    TurretSlot& BuildSlot(TurretSlotSettings settings = {}) {
        return TurretSlotFactory::BuildSlot(engine.CreateObject("Base"), settings);
    }

    /// A living enemy standing at `position` (its aim point 1.2 above) on `layer`.
    TargetMob& SpawnMob(const engine::Vec3& position, int layer = LayerIDs::ZOMBIE_CHARACTER_LAYER) {
        engine::SceneObject& object = engine.CreateObject("Mob");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        engine::SceneObject& aim = object.CreateChild("Aim");
        // As a child, the aim point moves with the mob: at (0, 0, 10) it lies at (0, 1.2, 10).
        aim.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        auto& mob = object.AddComponent<TargetMob>();
        mob.m_ZombieAimCenter = aim;
        return mob;
    }

    void StepFrames(int frames, float dt = DT) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    // Adding 0.5 rounds to the nearest frame, as a quotient just below 60 would otherwise be cut
    // to 59.
    void StepSeconds(float seconds, float dt = DT) { StepFrames(static_cast<int>(seconds / dt + 0.5f), dt); }

    // Members are destroyed in reverse order, so the recorder outlasts the engine and the turrets
    // that fire through it.
    RecordingFireModel shots;
    engine::AudioSystem audio; // outlives the engine, as every system must
    engine::Engine engine;

private:
    // A deque leaves existing elements in place when it grows at the end, so references from Entry
    // and the links made by Chain stay valid. A vector could move them.
    std::deque<TurretInfo> m_Entries;
};

} // namespace bulwark::test
