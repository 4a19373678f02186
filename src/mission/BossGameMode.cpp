/*
 * Runs a boss wave: Initialize places the boss and starts its entrance, and the wave ends once the
 * zombies and the boss are all dead. Kills arrive by two routes, OnZombieKilled and the
 * BOSS_KILLED event, and both make the same test because either kind may fall last. HasListeners
 * marks the wave as live: an abort destroys the boss and removes the listeners, so later kills no
 * longer end the wave.
 */
#include "mission/BossGameMode.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Boss.h"
#include "enemies/EnemyModels.h"
#include "mission/AnimationController.h"
#include "mission/CustomAnimation.h"
#include "mission/EnemyLink.h"
#include "mission/MissionManager.h"
#include "mission/StageMapLayout.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

#include "engine/resources/Resources.h"

#include <tuple>

namespace bulwark {

void BossGameMode::ReadFields(const engine::JsonReader& reader) {
    GameMode::ReadFields(reader);
    bossTemplate = reader.Required<std::string>("bossTemplate");
    bossInfo = reader.Required<std::string>("bossInfo");
    // A boss wave with a missing boss record would fail only when it starts: say so at load.
    try {
        // The result is dropped, and CreateBoss loads the record again by name. A ResourceError
        // becomes a Fail on "bossInfo", which ties the message to that field.
        static_cast<void>(engine::Resources::Load<BossInfo>(bossInfo));
    } catch (const engine::ResourceError& error) {
        reader.Fail("bossInfo", error.what());
    }
    animationType = reader.Optional<AnimationType>("animationType", AnimationType::JUMP_AND_TAUNT);
}

void BossGameMode::AddListeners() {
    GameMode::AddListeners();
    // Registered under `this`, the key by which RemoveListeners takes it out again.
    OnGameModeComplete.Add(this, [] {
        if (MissionManager* mission = Managers::MissionManager.Get()) {
            mission->OnWaveCleared();
        }
    });
    m_BossSubscriptions = {
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &BossGameMode::OnAbort),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &BossGameMode::OnAbort),
        EventManager::Subscribe(ZombieEvents::BOSS_KILLED, this, &BossGameMode::HandleBossKilled),
    };
}

void BossGameMode::RemoveListeners() {
    GameMode::RemoveListeners();
    OnGameModeComplete.Remove(this);
    m_BossSubscriptions.Reset();
}

void BossGameMode::Initialize() {
    enemy_link::StartNewWave();
    // Forgets the last wave's boss without destroying it. If no points are found below, the handle
    // stays empty, IsBossAlive is false and the zombies alone decide the wave.
    boss.Reset();
    const StageController* stages = Managers::StageController.Get();
    const int stageIndex = stages != nullptr && stages->StageCount() > 0 ? stages->CurrentStageData().stageIndex : 0;
    // The spawner's boss points when the battlefield has them; else those of the stage map layout
    // (under the playing platform, which the stage start moved to this stage).
    engine::Transform* start = nullptr;
    engine::Transform* target = nullptr;
    if (const SpawnManager* spawner = Managers::SpawnManager.Get()) {
        std::tie(start, target) = spawner->GetBossPoints(stageIndex);
    }
    // One missing point discards both, so start and target come as a pair from the same source.
    if (start == nullptr || target == nullptr) {
        engine::SceneObject* const startObject = engine::Engine::Get().Find(StageMapLayout::BossStartPointName(stageIndex));
        engine::SceneObject* const targetObject = engine::Engine::Get().Find(StageMapLayout::BossTargetPointName(stageIndex));
        start = startObject != nullptr ? &startObject->GetTransform() : nullptr;
        target = targetObject != nullptr ? &targetObject->GetTransform() : nullptr;
    }
    if (start == nullptr || target == nullptr) {
        engine::Log::Warning("BossGameMode {}: stage {} has no boss points; the wave has no boss", Name(), stageIndex);
        return;
    }
    boss = CreateBoss(*start, *target);
    if (engine::SceneObject* const bossObject = boss.Get()) {
        if (AnimationController* animations = AnimationController::Instance()) {
            // Without a controller or an entrance of this type the boss is simply there, with no
            // cinematic.
            if (CustomAnimation* entrance = animations->GetCustomAnimation(animationType)) {
                // The routine is started on the entrance component, so that component's
                // StopAllRoutines can cut it short.
                entrance->StartRoutine(entrance->Initialize(*bossObject));
            }
        }
    }
}

engine::SceneObject* BossGameMode::CreateBoss(engine::Transform& start, engine::Transform& target) {
    Boss& mob = EnemyModels::BuildBoss(bossTemplate, nullptr);
    engine::SceneObject& bossObject = mob.GetSceneObject();
    // Placed before Initialize, so the boss is already at its start when it is given its target.
    bossObject.GetTransform().SetPosition(start.Position());
    bossObject.GetTransform().SetRotation(start.Rotation());
    mob.Initialize(BossData(engine::Resources::Load<BossInfo>(bossInfo).Value), target, AgentType::DEFAULT);
    return &bossObject;
}

bool BossGameMode::IsBossAlive() const {
    engine::SceneObject* const bossObject = boss.Get();
    // An object marked for destruction can still be reached through its handle, so it is counted
    // as dead here.
    if (bossObject == nullptr || bossObject->IsPendingDestroy()) {
        return false;
    }
    if (const Boss* const mob = bossObject->GetComponent<Boss>()) {
        return mob->IsAlive();
    }
    // With no Boss component to ask, an active object counts as alive.
    return bossObject->ActiveInHierarchy();
}

void BossGameMode::OnZombieKilled(Zombie* zombie) {
    GameMode::OnZombieKilled(zombie);
    // If the last zombie falls while the boss lives, the last test fails and the wave goes on
    // until HandleBossKilled repeats the check.
    if (HasListeners() && AreAllZombiesDead() && !IsBossAlive()) {
        End();
    }
}

void BossGameMode::OnBossKilled() {
    if (HasListeners() && AreAllZombiesDead() && !IsBossAlive()) {
        End();
    }
}

// The boss passed with the event is ignored; the test looks at this wave's own handle.
void BossGameMode::HandleBossKilled(Boss& /*killed*/) { OnBossKilled(); }

void BossGameMode::End() {
    GameMode::End();
    if (engine::SceneObject* const bossObject = boss.Get()) {
        // The body stays a moment; a tween on the boss ends quietly if it is destroyed before.
        engine::Handle<engine::SceneObject> body(bossObject);
        // The callback keeps its own handle because Initialize resets `boss` for a new wave; the
        // old body is still removed.
        engine::Tween::DelayedCall(BOSS_REMOVAL_DELAY, [body] {
            if (engine::SceneObject* const remains = body.Get()) {
                engine::Engine::Get().Destroy(*remains);
            }
        }).SetTarget(*bossObject);
    }
}

void BossGameMode::OnAbort() {
    // Once an abort has removed the listeners, a further call does nothing.
    if (HasListeners()) {
        DestroyBoss();
        RemoveListeners();
    }
}

void BossGameMode::DestroyBoss() {
    if (engine::SceneObject* const bossObject = boss.Get()) {
        engine::Engine::Get().Destroy(*bossObject);
    }
    // Emptied at once, so IsBossAlive is false without waiting for the object to go.
    boss.Reset();
}

} // namespace bulwark
