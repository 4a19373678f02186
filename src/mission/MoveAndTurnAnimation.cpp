/*
 * Runs a boss entrance as one coroutine: a walk to the end point, a turn, then a taunt with a
 * scream. PrepareBoss stores the agent that Perform steers, so without that earlier call the walk
 * falls back to a straight-line tween. The boss is looked up again after the waits of the walk and
 * the turn, and the routine ends early if it has gone.
 */
#include "mission/MoveAndTurnAnimation.h"

#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <glm/geometric.hpp>

#include <string>

namespace bulwark {

void MoveAndTurnAnimation::PrepareBoss(engine::SceneObject& boss) {
    navmeshAgent = boss.GetComponent<engine::NavAgent>();
    if (engine::NavAgent* const agent = navmeshAgent.Get(); agent != nullptr && agent->IsActiveAndEnabled()) {
        // An agent keeps its own position; tell it where the boss now stands.
        (void)agent->Warp(StartPose().position);
    }
}

float MoveAndTurnAnimation::DistanceToEnd() const {
    const engine::SceneObject* const boss = Boss();
    if (boss == nullptr) {
        // Zero counts as arrived, so a missing boss cannot keep a distance check waiting.
        return 0.0f;
    }
    engine::Vec3 offset = EndPose().position - boss->GetTransform().Position();
    // The agent stands on the navigation mesh, which may lie a little above or below the point.
    offset.y = 0.0f;
    return glm::length(offset);
}

engine::Routine MoveAndTurnAnimation::Perform() {
    // Walk.
    engine::NavAgent* const agent = navmeshAgent.Get();
    if (agent != nullptr) {
        agent->SetEnabled(true);
    }
    SetBossTrigger("Enter");
    bool walking = false;
    // The checks short-circuit: no agent, an agent off the mesh or a refused destination each
    // leave walking false and select the tween.
    if (agent != nullptr && agent->IsOnNavMesh() && agent->SetDestination(EndPose().position)) {
        agent->Resume();
        walking = true;
    }
    if (!walking) {
        m_Missing.Report("a navigation path for the boss", "it walks to its place in a straight line");
        if (engine::SceneObject* const boss = Boss()) {
            // Speed turns distance into duration: 7 units at 3.5 units per second take 2 seconds.
            const float seconds = DistanceToEnd() / fallbackWalkSpeed;
            engine::Tween::Move(boss->GetTransform(), EndPose().position, seconds)
                .SetEase(engine::Ease::Linear)
                .SetId(std::string(TWEEN_ID));
        }
    }
    float walked = 0.0f;
    while (Boss() != nullptr && DistanceToEnd() >= ARRIVAL_DISTANCE) {
        co_await engine::NextFrame();
        walked += engine::Time::DeltaTime();
        if (walked > MOVE_TIMEOUT && Boss() != nullptr) {
            engine::Log::Warning("MoveAndTurnAnimation: \"{}\" did not reach its place in {} s; it is put there",
                                 Boss()->Name(), MOVE_TIMEOUT);
            // The tween must stop first, or it would go on moving the boss after the placement
            // below.
            engine::Tween::KillById(TWEEN_ID);
            if (engine::NavAgent* const stuck = navmeshAgent.Get(); stuck != nullptr && stuck->IsActiveAndEnabled()) {
                (void)stuck->Warp(EndPose().position);
            }
            Boss()->GetTransform().SetPosition(EndPose().position);
            break;
        }
    }
    if (Boss() == nullptr) {
        co_return;
    }

    // Turn.
    SetBossTrigger("RotateRight");
    co_await engine::WaitForSeconds(ROTATE_DURATION);
    if (Boss() == nullptr) {
        co_return;
    }
    TurnBoss(TURN_DEGREES);

    // Taunt.
    SetBossTrigger("Taunt");
    co_await engine::WaitForSeconds(SCREAM_PART * TAUNT_DURATION);
    PlayOnce(screamClip, "scream");
    // With SCREAM_PART at 0.25, the two waits are a quarter and three quarters of TAUNT_DURATION.
    co_await engine::WaitForSeconds((1.0f - SCREAM_PART) * TAUNT_DURATION);
}

} // namespace bulwark
