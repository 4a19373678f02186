#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMeshBuilder.h"

#include <memory>

class dtCrowd;

namespace engine {

class NavAgent;
class NavMesh;

/// The navigation of the engine (one per Engine, made on first use): the navmesh and the crowd of
/// agents on it. Each frame, in the navigation phase, it moves the crowd by the frame's game time
/// and puts each agent's object where its agent is. Main thread only.
class NavSystem : public EngineSystem {
public:
    /// Most agents the crowd holds at once.
    static constexpr int MAX_AGENTS = 512;
    /// Largest agent radius the crowd plans for, world units.
    static constexpr float MAX_AGENT_RADIUS = 2.0f;

    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    /// The navigation of the current Engine, made and added to it on first use.
    [[nodiscard]] static NavSystem& Get();

    /// Sets the mesh agents walk on (nullptr: none). Enabled agents are placed on the new mesh where
    /// their objects stand and head for their destinations again.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    [[nodiscard]] const NavMesh* GetNavMesh() const noexcept;
    /// Builds the mesh from the navigation-source colliders of every loaded scene and sets it.
    /// False (keeping the old mesh) when the build fails. `milliseconds` receives the build time.
    bool BuildFromLoadedScenes(const NavMeshBuildSettings& settings = {}, double* milliseconds = nullptr);

    void OnNavigation() override;

    /// Agents that are enabled on active objects (on the mesh or not).
    [[nodiscard]] int AgentCount() const noexcept;

private:
    friend class NavAgent;
    struct Impl;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    [[nodiscard]] dtCrowd* Crowd() const noexcept;
    // Crowd membership and requests of one agent.
    void AddToCrowd(NavAgent& agent, const Vec3& position);
    void RemoveFromCrowd(NavAgent& agent);
    bool RequestTarget(NavAgent& agent);
    void UpdateParameters(NavAgent& agent);

    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
