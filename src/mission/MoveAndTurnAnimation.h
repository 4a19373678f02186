#pragma once

#include "mission/BossEntranceAnimation.h"

namespace engine {
class NavAgent;
}

namespace bulwark {

/// A boss entrance: the boss walks from its start to its place on its navigation agent, turns to
/// face the player and roars.
class MoveAndTurnAnimation final : public BossEntranceAnimation {
public:
    /// The walk ends this close to the end point (horizontal distance).
    static constexpr float ARRIVAL_DISTANCE = 0.1f;
    /// Degrees the boss turns on arrival.
    static constexpr float TURN_DEGREES = 90.0f;
    /// Parts of TAUNT_DURATION before and after the scream.
    static constexpr float SCREAM_PART = 0.25f;

    /// Where the walk ends; empty: the stage's "BossTargetPoint<i>".
    engine::Handle<engine::SceneObject> mobEndTransform;
    /// Speed of the walk when the boss has no agent or no path to the end (straight line), in
    /// units per second. [Limit: > 0]
    float fallbackWalkSpeed = 3.5f;
    /// Seconds of game time after which a walk that has not arrived ends with the boss put at the
    /// end point, so a blocked path cannot hold the wave in the entrance. [Limit: > 0]
    float MOVE_TIMEOUT = 20.0f;

protected:
    engine::Routine Perform() override;
    void PrepareBoss(engine::SceneObject& boss) override;
    [[nodiscard]] engine::SceneObject* DesignerEndTransform() const override { return mobEndTransform.Get(); }
    void OnEntranceEnded() override { navmeshAgent.Reset(); }

private:
    [[nodiscard]] float DistanceToEnd() const;

    engine::Handle<engine::NavAgent> navmeshAgent;
};

} // namespace bulwark
