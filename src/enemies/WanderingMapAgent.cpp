#include "enemies/WanderingMapAgent.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

void WanderingMapAgent::OnEnable() {
    if (engine::NavAgent* const navAgent = agent.Get()) {
        navAgent->Resume();
    }
    (void)HeadForWaypoint();
    StartRoutine(Patrol());
}

void WanderingMapAgent::OnDisable() {
    engine::NavAgent* const navAgent = agent.Get();
    if (navAgent != nullptr && navAgent->Enabled() && navAgent->IsOnNavMesh()) {
        navAgent->Stop();
    }
    // Disabling the component alone would leave the patrol running.
    StopAllRoutines();
}

void WanderingMapAgent::OnPaused() {
    if (engine::NavAgent* const navAgent = agent.Get()) {
        navAgent->Stop();
    }
}

void WanderingMapAgent::OnContinue() {
    if (engine::NavAgent* const navAgent = agent.Get()) {
        navAgent->Resume();
    }
    (void)HeadForWaypoint();
}

engine::Routine WanderingMapAgent::Patrol() {
    while (true) {
        co_await m_Waiter;
        const engine::SceneObject* const target = CurrentWaypoint();
        engine::NavAgent* const navAgent = agent.Get();
        if (target == nullptr || navAgent == nullptr) {
            continue;
        }
        // On the ground plane: the agent stands on the navmesh, which lies a little above or below
        // the way point's height.
        const engine::Vec3 position = GetTransform().Position();
        const engine::Vec3 point = target->GetTransform().Position();
        const engine::Vec2 offset(point.x - position.x, point.z - position.z);
        if (glm::length(offset) < ARRIVAL_DISTANCE) {
            AdvanceWaypoint();
            (void)HeadForWaypoint();
        } else if (!navAgent->HasDestination() || glm::distance(navAgent->Destination(), point) > ARRIVAL_DISTANCE) {
            // The navmesh was not there yet when the walk began, or the platform carried the path
            // to another stage: head for where the way point is now.
            (void)HeadForWaypoint();
        }
    }
}

void WanderingMapAgent::AdvanceWaypoint() {
    const int count = static_cast<int>(wayPoints.size());
    if (m_LastWaypoint + 1 >= count) {
        m_PatrollingReverse = true;
    } else if (m_LastWaypoint == 0) {
        m_PatrollingReverse = false;
    }
    m_LastWaypoint += m_PatrollingReverse ? -1 : 1;
}

bool WanderingMapAgent::HeadForWaypoint() {
    engine::NavAgent* const navAgent = agent.Get();
    const engine::SceneObject* const target = CurrentWaypoint();
    return navAgent != nullptr && target != nullptr && navAgent->SetDestination(target->GetTransform().Position());
}

engine::SceneObject* WanderingMapAgent::CurrentWaypoint() const {
    if (m_LastWaypoint < 0 || m_LastWaypoint >= static_cast<int>(wayPoints.size())) {
        return nullptr;
    }
    return wayPoints[static_cast<std::size_t>(m_LastWaypoint)].Get();
}

} // namespace bulwark
