#pragma once

#include "mission/AnimationType.h"
#include "mission/GameMode.h"

#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

class Boss;

/// Boss waves: the wave's ordinary zombies plus a boss with its entrance cinematic. The wave ends
/// when both the zombies and the boss are dead, whichever dies last.
class BossGameMode : public GameMode {
public:
    /// Seconds of game time the boss's body stays after the wave has ended.
    static constexpr float BOSS_REMOVAL_DELAY = 3.0f;

    /// Designer data: the boss model (a template of the enemy models), its record ("Bosses/<name>")
    /// and its entrance.
    std::string bossTemplate;
    std::string bossInfo;
    AnimationType animationType = AnimationType::JUMP_AND_TAUNT;

    void OnZombieKilled(Zombie* zombie) override;
    /// The boss of the wave died (the "BOSS_KILLED" handler calls this).
    void OnBossKilled();
    /// The boss created for the current wave, if it still exists.
    [[nodiscard]] engine::SceneObject* BossObject() const noexcept { return boss.Get(); }
    /// Uses `bossObject` as the wave's boss (the boss code, and tests).
    void SetBoss(engine::SceneObject* bossObject) { boss = bossObject; }

protected:
    void ReadFields(const engine::JsonReader& reader) override;
    void AddListeners() override;
    void Initialize() override;
    void End() override;
    void RemoveListeners() override;

private:
    void OnAbort();
    void HandleBossKilled(Boss& killed);
    [[nodiscard]] bool IsBossAlive() const;
    void DestroyBoss();
    [[nodiscard]] engine::SceneObject* CreateBoss(engine::Transform& start, engine::Transform& target);

    engine::Handle<engine::SceneObject> boss;
    EventSubscriptions<3> m_BossSubscriptions;
};

} // namespace bulwark
