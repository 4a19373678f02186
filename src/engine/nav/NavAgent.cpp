/*
 * Drives one agent of Detour's crowd for a scene component and reads its progress back. An agent
 * can be used once it has a system and a crowd index of 0 or more, which is why the methods that
 * touch the crowd test both first. The destination is kept here, apart from the crowd's own
 * target, so that stopping or warping can drop the target and ask for it again later. Setters
 * store a cleaned value first and then pass the agent to NavSystem.
 */
#include "engine/nav/NavAgent.h"

#include "engine/nav/NavSystem.h"
#include "engine/scene/SceneObject.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// std::max alone would let a NaN through, since comparing with NaN is false. The setters pass the
// current value as fallback, so a NaN or infinity changes nothing, while -2 becomes 0.
float NonNegative(float value, float fallback) { return std::isfinite(value) ? std::max(value, 0.0f) : fallback; }

} // namespace

NavAgent::~NavAgent() {
    // Normally out of the crowd since OnDisable; a component torn down without it must not linger.
    if (m_System) {
        m_System->Unregister(*this);
    }
}

void NavAgent::OnEnable() {
    // A pooled object comes back running, where it now stands, with no destination.
    m_Stopped = false;
    m_HasDestination = false;
    NavSystem::Get().Register(*this);
}

void NavAgent::OnDisable() {
    if (m_System) {
        m_System->Unregister(*this);
    }
}

void NavAgent::ParametersChanged() {
    // Raised before the system is told, so the change stays on record while the agent has no
    // system.
    m_ParametersDirty = true;
    if (m_System) {
        m_System->UpdateParameters(*this);
    }
}

void NavAgent::SetSpeed(float speed) {
    m_Speed = NonNegative(speed, m_Speed);
    ParametersChanged();
}

void NavAgent::SetAcceleration(float acceleration) {
    m_Acceleration = NonNegative(acceleration, m_Acceleration);
    ParametersChanged();
}

// Detour's agent parameters have no turning rate, so there is nothing to push to the crowd here.
void NavAgent::SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = NonNegative(degreesPerSecond, m_AngularSpeed); }

void NavAgent::SetRadius(float radius) {
    m_Radius = std::clamp(NonNegative(radius, m_Radius), 0.01f, NavSystem::MAX_AGENT_RADIUS);
    ParametersChanged();
}

void NavAgent::SetHeight(float height) {
    m_Height = std::max(NonNegative(height, m_Height), 0.01f);
    ParametersChanged();
}

void NavAgent::SetAvoidanceQuality(int quality) {
    m_AvoidanceQuality = std::clamp(quality, 0, 3);
    ParametersChanged();
}

bool NavAgent::SetDestination(const Vec3& destination) {
    // IsOnNavMesh also proves that the system and the crowd index are usable, so the code below
    // does not test them again.
    if (!IsOnNavMesh() || !std::isfinite(destination.x) || !std::isfinite(destination.y) ||
        !std::isfinite(destination.z)) {
        return false;
    }
    // RequestTarget receives only the agent, so the new destination must be in the field before
    // the call. The old one is put back if the request fails.
    const Vec3 previous = m_Destination;
    m_Destination = destination;
    if (m_Stopped) {
        // Checked now, walked on Resume.
        const dtQueryFilter filter;
        const float extents[3] = {4.0f, 8.0f, 4.0f};
        dtPolyRef reference = 0;
        float point[3];
        const dtNavMeshQuery* query = m_System->Crowd()->getNavMeshQuery();
        // Detour reports success with a zero reference when it finds no polygon, so both must be
        // tested.
        if (dtStatusFailed(query->findNearestPoly(&destination.x, extents, &filter, &reference, point)) ||
            reference == 0) {
            m_Destination = previous;
            return false;
        }
        m_MeshDestination = Vec3(point[0], point[1], point[2]);
        m_HasDestination = true;
        return true;
    }
    if (!m_System->RequestTarget(*this)) {
        m_Destination = previous;
        return false;
    }
    m_HasDestination = true;
    return true;
}

void NavAgent::Stop() {
    m_Stopped = true;
    if (!m_System || m_CrowdIndex < 0) {
        return;
    }
    dtCrowd& crowd = *m_System->Crowd();
    // Drops only the crowd's target and path. m_Destination and m_HasDestination stay as they are
    // for Resume.
    crowd.resetMoveTarget(m_CrowdIndex);
    const dtCrowdAgent* agent = crowd.getAgent(m_CrowdIndex);
    m_StopPosition = Vec3(agent->npos[0], agent->npos[1], agent->npos[2]);
}

void NavAgent::Resume() {
    m_Stopped = false;
    if (m_System && m_HasDestination) {
        (void)m_System->RequestTarget(*this);
    }
}

bool NavAgent::Warp(const Vec3& position) {
    if (!m_System || !m_System->Crowd()) {
        return false;
    }
    // dtCrowd has no call to move an agent, so it is taken out and added anew. The crowd index may
    // change, and the old target is gone.
    m_System->RemoveFromCrowd(*this);
    m_System->AddToCrowd(*this, position);
    if (m_CrowdIndex < 0) {
        return false;
    }
    // The new crowd entry has no target yet. A stopped agent leaves the request to Resume.
    if (m_HasDestination && !m_Stopped) {
        (void)m_System->RequestTarget(*this);
    }
    return IsOnNavMesh();
}

bool NavAgent::IsOnNavMesh() const {
    if (!m_System || m_CrowdIndex < 0) {
        return false;
    }
    // An agent crossing an off-mesh connection has another state, so it counts as off the mesh
    // here.
    return m_System->Crowd()->getAgent(m_CrowdIndex)->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavAgent::Velocity() const {
    // A stopped agent reports zero at once, although the crowd may still be slowing it down.
    if (!m_System || m_CrowdIndex < 0 || m_Stopped) {
        return Vec3(0.0f);
    }
    const dtCrowdAgent* agent = m_System->Crowd()->getAgent(m_CrowdIndex);
    return Vec3(agent->vel[0], agent->vel[1], agent->vel[2]);
}

float NavAgent::RemainingDistance() const {
    if (!m_HasDestination) {
        return 0.0f;
    }
    if (!m_System || m_CrowdIndex < 0) {
        return glm::length(m_MeshDestination - GetTransform().Position());
    }
    const dtCrowdAgent* agent = m_System->Crowd()->getAgent(m_CrowdIndex);
    Vec3 from(agent->npos[0], agent->npos[1], agent->npos[2]);
    // Without a valid target or any corners there is no path to measure, so the straight line
    // stands in.
    if (m_Stopped || agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->ncorners == 0) {
        return glm::length(m_MeshDestination - from);
    }
    float distance = 0.0f;
    // Adds up the legs from the agent through the corners: from (0,0,0) by (3,0,0) to (3,0,4)
    // gives 3 + 4 = 7.
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vec3 corner(agent->cornerVerts[3 * i], agent->cornerVerts[3 * i + 1], agent->cornerVerts[3 * i + 2]);
        distance += glm::length(corner - from);
        from = corner;
    }
    // The crowd looks a few corners ahead; the rest of the way is counted straight.
    if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        distance += glm::length(m_MeshDestination - from);
    }
    return distance;
}

bool NavAgent::HasPath() const {
    if (!m_System || m_CrowdIndex < 0) {
        return false;
    }
    const dtCrowdAgent* agent = m_System->Crowd()->getAgent(m_CrowdIndex);
    return agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->corridor.getPathCount() > 0;
}

bool NavAgent::PathPending() const {
    if (!m_System || m_CrowdIndex < 0) {
        return false;
    }
    const unsigned char state = m_System->Crowd()->getAgent(m_CrowdIndex)->targetState;
    // These states come before VALID, so PathPending and HasPath are not true together.
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace engine
