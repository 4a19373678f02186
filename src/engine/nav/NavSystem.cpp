/*
 * Keeps a Detour crowd in step with the positions of engine objects. Agents register here and get
 * a slot in the crowd while a navmesh is set; setting another mesh empties the crowd and enters
 * the registered agents again. Each frame OnNavigation first carries outside moves and changed
 * parameters into the crowd, then steps it, then writes the results back to the transforms. Crowd
 * positions lie m_BaseOffset below object positions, so it is subtracted on the way in and added
 * on the way out. The crowd points into the mesh and must let go of it before the mesh is freed.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// How far from the navmesh a destination may lie and still count, half sizes in world units.
constexpr float DESTINATION_EXTENTS[3] = {4.0f, 8.0f, 4.0f};
// A position set from outside that differs by more than this from the agent's own is a warp.
constexpr float WARP_TOLERANCE = 1e-3f;
// Below this speed an agent keeps its heading.
constexpr float TURN_MIN_SPEED = 0.05f;

// Obstacle-avoidance sampling per quality level, cheapest first.
struct AvoidancePreset {
    unsigned char divisions;
    unsigned char rings;
    unsigned char depth;
};
constexpr AvoidancePreset AVOIDANCE_PRESETS[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// Wraps an angle into [-180, 180) so that a turn takes the shorter way. 350 gives fmod(530, 360) =
// 170 and returns -10; -190 gives -10, is raised to 350 and returns 170.
float WrapSignedDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees - 180.0f;
}

} // namespace

struct NavSystem::Impl {
    std::unique_ptr<NavMesh> mesh;
    dtCrowd* crowd = nullptr;
    std::vector<NavAgent*> agents;
    bool reportedFull = false;

    // The body runs before the members are destroyed, so the crowd goes while the mesh it points
    // into still exists.
    ~Impl() { dtFreeCrowd(crowd); }
};

NavSystem::NavSystem() : m_Impl(std::make_unique<Impl>()) {}

// Registered agents are bare pointers that this class does not own; clearing their back pointer
// and indices keeps them from referring to a destroyed system.
NavSystem::~NavSystem() {
    for (NavAgent* agent : m_Impl->agents) {
        agent->m_System = nullptr;
        agent->m_SystemIndex = -1;
        agent->m_CrowdIndex = -1;
    }
}

NavSystem& NavSystem::Get() { return Engine::Get().GetOrAddSystem<NavSystem>(); }

const NavMesh* NavSystem::GetNavMesh() const noexcept { return m_Impl->mesh.get(); }

int NavSystem::AgentCount() const noexcept { return static_cast<int>(m_Impl->agents.size()); }

dtCrowd* NavSystem::Crowd() const noexcept { return m_Impl->crowd; }

void NavSystem::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    Impl& impl = *m_Impl;
    // Initialising the crowd again drops its agents, so the old slots mean nothing; AddToCrowd
    // would also skip an agent whose index is still 0 or more.
    for (NavAgent* agent : impl.agents) {
        agent->m_CrowdIndex = -1;
    }
    if (!mesh) {
        dtFreeCrowd(impl.crowd);
        impl.crowd = nullptr;
        impl.mesh.reset();
        return;
    }
    if (!impl.crowd) {
        impl.crowd = dtAllocCrowd();
    }
    // The crowd lets go of the old mesh here, before it is freed below.
    if (!impl.crowd || !impl.crowd->init(MAX_AGENTS, MAX_AGENT_RADIUS, &mesh->Detour())) {
        Log::Error("Navigation: no memory for a crowd of {} agents", MAX_AGENTS);
        dtFreeCrowd(impl.crowd);
        impl.crowd = nullptr;
        impl.mesh.reset();
        return;
    }
    for (int quality = 0; quality < 4; ++quality) {
        // init has filled the crowd's avoidance slots with defaults, so this has to follow it;
        // fields not named here keep those values.
        dtObstacleAvoidanceParams params = *impl.crowd->getObstacleAvoidanceParams(quality);
        params.velBias = 0.5f;
        params.adaptiveDivs = AVOIDANCE_PRESETS[quality].divisions;
        params.adaptiveRings = AVOIDANCE_PRESETS[quality].rings;
        params.adaptiveDepth = AVOIDANCE_PRESETS[quality].depth;
        impl.crowd->setObstacleAvoidanceParams(quality, &params);
    }
    impl.mesh = std::move(mesh);
    impl.reportedFull = false;
    for (NavAgent* agent : impl.agents) {
        AddToCrowd(*agent, agent->GetTransform().Position() - Vec3(0.0f, agent->m_BaseOffset, 0.0f));
        if (agent->m_HasDestination && !agent->m_Stopped) {
            RequestTarget(*agent);
        }
    }
}

bool NavSystem::BuildFromLoadedScenes(const NavMeshBuildSettings& settings, double* milliseconds) {
    NavMeshBuilder builder;
    for (const auto& scene : Engine::Get().Scenes()) {
        builder.AddSceneSources(*scene);
    }
    std::unique_ptr<NavMesh> mesh = builder.Build(settings, milliseconds);
    if (!mesh) {
        return false;
    }
    SetNavMesh(std::move(mesh));
    return true;
}

void NavSystem::Register(NavAgent& agent) {
    Impl& impl = *m_Impl;
    agent.m_System = this;
    agent.m_SystemIndex = static_cast<int>(impl.agents.size());
    impl.agents.push_back(&agent);
    AddToCrowd(agent, agent.GetTransform().Position() - Vec3(0.0f, agent.m_BaseOffset, 0.0f));
}

void NavSystem::Unregister(NavAgent& agent) {
    assert(agent.m_System == this);
    Impl& impl = *m_Impl;
    RemoveFromCrowd(agent);
    const auto index = static_cast<std::size_t>(agent.m_SystemIndex);
    // Swap and pop: with A, B, C and A leaving, C moves to 0 and takes index 0. If the agent is
    // itself last, it is assigned to itself, so its own index is cleared only afterwards.
    impl.agents[index] = impl.agents.back();
    impl.agents[index]->m_SystemIndex = static_cast<int>(index);
    impl.agents.pop_back();
    agent.m_System = nullptr;
    agent.m_SystemIndex = -1;
}

static dtCrowdAgentParams ParamsOf(const NavAgent& agent) {
    // Zeroing leaves the query filter type at 0, the filter RequestTarget searches with.
    dtCrowdAgentParams params{};
    params.radius = agent.Radius();
    params.height = agent.Height();
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.Speed();
    params.collisionQueryRange = agent.Radius() * 12.0f;
    params.pathOptimizationRange = agent.Radius() * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = static_cast<unsigned char>(agent.AvoidanceQuality());
    params.separationWeight = 2.0f;
    return params;
}

void NavSystem::AddToCrowd(NavAgent& agent, const Vec3& position) {
    Impl& impl = *m_Impl;
    // Takes the object's present position as the baseline, so that the next OnNavigation does not
    // mistake it for an outside move.
    agent.m_WrittenPosition = agent.GetTransform().Position();
    agent.m_StopPosition = position;
    if (!impl.crowd || agent.m_CrowdIndex >= 0) {
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int index = impl.crowd->addAgent(&position.x, &params);
    if (index < 0) {
        if (!impl.reportedFull) {
            Log::Warning("Navigation: the crowd is full ({} agents); \"{}\" stays off the navmesh", MAX_AGENTS,
                         agent.GetSceneObject().Name());
            impl.reportedFull = true;
        }
        return;
    }
    agent.m_CrowdIndex = index;
    agent.m_ParametersDirty = false;
    const dtCrowdAgent* placed = impl.crowd->getAgent(index);
    // Detour may have moved the agent onto the nearest mesh point, so a stopped agent is held
    // there and not at the requested position.
    agent.m_StopPosition = Vec3(placed->npos[0], placed->npos[1], placed->npos[2]);
}

void NavSystem::RemoveFromCrowd(NavAgent& agent) {
    if (m_Impl->crowd && agent.m_CrowdIndex >= 0) {
        m_Impl->crowd->removeAgent(agent.m_CrowdIndex);
    }
    agent.m_CrowdIndex = -1;
}

bool NavSystem::RequestTarget(NavAgent& agent) {
    Impl& impl = *m_Impl;
    if (!impl.crowd || agent.m_CrowdIndex < 0) {
        return false;
    }
    const dtQueryFilter* filter = impl.crowd->getFilter(0);
    dtPolyRef reference = 0;
    float point[3];
    const dtStatus status = impl.mesh->Query().findNearestPoly(&agent.m_Destination.x, DESTINATION_EXTENTS, filter,
                                                               &reference, point);
    // A search that finds no polygon in the box still succeeds and leaves the reference at 0, so
    // both are tested.
    if (dtStatusFailed(status) || reference == 0) {
        return false;
    }
    agent.m_MeshDestination = Vec3(point[0], point[1], point[2]);
    // True means the crowd took the request; the path itself is worked out in later crowd updates.
    return impl.crowd->requestMoveTarget(agent.m_CrowdIndex, reference, point);
}

void NavSystem::UpdateParameters(NavAgent& agent) {
    agent.m_ParametersDirty = false;
    if (m_Impl->crowd && agent.m_CrowdIndex >= 0) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        m_Impl->crowd->updateAgentParameters(agent.m_CrowdIndex, &params);
    }
}

void NavSystem::OnNavigation() {
    Impl& impl = *m_Impl;
    if (!impl.crowd) {
        return;
    }
    // Objects moved by code since the last frame take their agents with them.
    for (NavAgent* agent : impl.agents) {
        if (agent->m_CrowdIndex < 0) {
            continue;
        }
        if (agent->m_ParametersDirty) {
            UpdateParameters(*agent);
        }
        const Vec3 position = agent->GetTransform().Position();
        const Vec3 offset = position - agent->m_WrittenPosition;
        // Squared lengths save a root: a move of 0.01 gives 0.0001, above 0.000001, and warps the
        // agent.
        if (glm::dot(offset, offset) > WARP_TOLERANCE * WARP_TOLERANCE) {
            (void)agent->Warp(position - Vec3(0.0f, agent->m_BaseOffset, 0.0f));
        }
    }
    const float dt = Time::DeltaTime();
    // With game time halted the crowd stands still, but the warps above and the write-back below
    // still happen.
    if (dt > 0.0f) {
        impl.crowd->update(dt, nullptr);
    }
    for (NavAgent* agent : impl.agents) {
        if (agent->m_CrowdIndex < 0) {
            continue;
        }
        dtCrowdAgent* crowdAgent = impl.crowd->getEditableAgent(agent->m_CrowdIndex);
        if (agent->m_Stopped) {
            // Neighbours may push it while it stands; it stays put.
            dtVcopy(crowdAgent->npos, &agent->m_StopPosition.x);
            // Without this the push would carry on into the next update and turn the agent through
            // the speed test below.
            dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
            dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
            dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
        }
        Transform& transform = agent->GetTransform();
        const Vec3 position(crowdAgent->npos[0], crowdAgent->npos[1] + agent->m_BaseOffset, crowdAgent->npos[2]);
        if (position != agent->m_WrittenPosition) {
            transform.SetPosition(position);
            // Remembering the written value keeps the system's own move from looking like a warp
            // next frame.
            agent->m_WrittenPosition = position;
        }
        const float speed = std::hypot(crowdAgent->vel[0], crowdAgent->vel[2]);
        if (agent->m_UpdateRotation && dt > 0.0f && speed > TURN_MIN_SPEED) {
            const Vec3 forward = transform.Forward();
            const float currentYaw = glm::degrees(std::atan2(forward.x, forward.z));
            const float targetYaw = glm::degrees(std::atan2(crowdAgent->vel[0], crowdAgent->vel[2]));
            const float turn = agent->m_AngularSpeed * dt;
            // At 120 degrees per second and dt 0.05 the turn is at most 6: from 170 towards -170
            // the difference -340 wraps to 20, is cut to 6 and gives 176.
            const float delta = std::clamp(WrapSignedDegrees(targetYaw - currentYaw), -turn, turn);
            transform.SetRotation(QuatFromEuler({0.0f, currentYaw + delta, 0.0f}));
        }
    }
}

} // namespace engine
