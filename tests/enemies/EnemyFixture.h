/*
 * Gives enemy tests a running engine, a known random seed, a weapon they can change and a record
 * of the enemy events raised. SetUp connects the event manager to the recorder vectors; a test
 * then spawns enemies, steps the engine in fixed frames and reads what was recorded. The weapon
 * and the event manager are shared by the whole process, so both are reset around each test. A
 * derived fixture that overrides SetUp or TearDown has to call the ones here as well.
 */
#pragma once

#include "enemies/Boss.h"
#include "enemies/EnemyModels.h"
#include "enemies/PlayerWeapon.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieInfo.h"
#include "enemies/ZombiePart.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"

#include "core/AnimationParameters.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bulwark::test {

/// The weapon the damage rule reads in these tests.
inline PlayerWeaponStats g_Weapon{};

/// An engine with event recorders and helpers that build real zombies and bosses.
class EnemyFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        EventManager::ResetForTesting();
        engine::Random::SetSeed(1234);
        g_Weapon = {};
        // The reader looks at g_Weapon on each call, so a test can change the weapon between two
        // hits without setting the reader again.
        PlayerWeapon::SetReader([] { return g_Weapon; });
        // The recorders hold plain pointers and own nothing. Ids 1 to 5 are taken for this owner,
        // so a derived fixture that adds listeners needs other ids.
        EventManager::AddListener<Mob&>(ZombieEvents::ZOMBIE_DAMAGED, this, HandlerId{1},
                                        [this](Mob& mob) { damaged.push_back(&mob); });
        EventManager::AddListener<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT, this, HandlerId{2},
                                                 [this](ZombieHitInfo hit) { hits.push_back(hit); });
        EventManager::AddListener<Zombie&>(ZombieEvents::ZOMBIE_KILLED, this, HandlerId{3},
                                           [this](Zombie& zombie) { killed.push_back(&zombie); });
        EventManager::AddListener<int>(MissionEvents::ATTACK_BASE, this, HandlerId{4},
                                       [this](int damage) { baseAttacks.push_back(damage); });
        EventManager::AddListener<Boss&>(ZombieEvents::BOSS_KILLED, this, HandlerId{5},
                                         [this](Boss& boss) { bossesKilled.push_back(&boss); });
    }

    // The listeners capture this and the reader is process-wide, so both are dealt with while the
    // fixture still exists.
    void TearDown() override {
        EventManager::ResetForTesting();
        PlayerWeapon::SetReader(nullptr);
    }

    // The defences run body, head, leg. The damage of 7 is fixed, so a test can recognise it in
    // baseAttacks.
    static ZombieInfo Info(int maxHealth = 100, int bodyDefence = 0, int headDefence = 0, int legDefence = 0) {
        ZombieInfo info;
        info.maxHealth = maxHealth;
        info.moveSpeed = 1;
        info.damage = 7;
        info.bodyDefence = bodyDefence;
        info.headDefence = headDefence;
        info.legDefence = legDefence;
        info.minZombieModelIntervalIndex = 0;
        info.maxZombieModelIntervalIndex = 4;
        return info;
    }

    /// A zombie built, placed at the origin facing +Z, activated and started toward a point ahead.
    Zombie& SpawnZombie(const ZombieInfo& info) {
        Zombie& zombie = EnemyModels::BuildZombie(nullptr);
        zombie.GetSceneObject().SetActive(true);
        zombie.Init(ZombieData(info), Target().GetTransform());
        return zombie;
    }

    // Created on the first call and then shared, so zombies spawned by one test head for the same
    // point. It stands 20 units along +Z, turned 180 degrees to face back to the origin.
    engine::SceneObject& Target() {
        if (m_Target == nullptr) {
            m_Target = &engine.CreateObject("TargetPoint");
            m_Target->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
            m_Target->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        }
        return *m_Target;
    }

    /// A world point in the upper-body frame of `mob` (x: 0.05 is the edge of the torso strip).
    static engine::Vec3 UpperBodyPoint(const Mob& mob, float x, float y) {
        return mob.m_ZombieUpperBody.Get()->GetTransform().TransformPoint({x, y, 0.0f});
    }
    static engine::Vec3 LegPoint(const Mob& mob) {
        // The drop of 0.3 is along the world's Y axis, so it points straight down however the mob
        // is turned.
        return mob.m_ZombieLegChestConvergencePoint.Get()->GetTransform().Position() - engine::Vec3(0.0f, 0.3f, 0.0f);
    }

    /// The ZombiePart of the collider for `part` on `mob`'s model.
    static ZombiePart& PartOf(const Mob& mob, BodyPart part) {
        for (ZombiePart* candidate : mob.GetSceneObject().GetComponentsInChildren<ZombiePart>(true)) {
            if (candidate->m_BodyPart == part) {
                return *candidate;
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, which still owes a
        // reference; the first part stands in, so the model must have at least one.
        ADD_FAILURE() << "no collider for the part";
        return *mob.GetSceneObject().GetComponentsInChildren<ZombiePart>(true).front();
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(DT);
        }
    }
    // Adding 0.5 rounds to the nearest frame: 1.4 seconds is 84 frames, even if the division comes
    // out a hair below 84 and a bare cast would give 83.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / DT + 0.5f)); }

    engine::Engine engine;
    std::vector<Mob*> damaged;
    std::vector<ZombieHitInfo> hits;
    std::vector<Zombie*> killed;
    std::vector<int> baseAttacks;
    std::vector<Boss*> bossesKilled;

private:
    engine::SceneObject* m_Target = nullptr;
};

} // namespace bulwark::test
