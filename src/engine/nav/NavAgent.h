#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSystem;

/// Walks its object over the navmesh to a destination, around obstacles and other agents, turning
/// it to face where it goes. The object's position follows the agent every frame; moving the object
/// from code puts the agent there (a warp). Disabling the component or deactivating the object takes
/// the agent out of the crowd; enabling it again places it where the object then stands, running
/// (not stopped) and without a destination.
class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    /// Heads for the navmesh point nearest to `destination`. False when the agent is not on the mesh
    /// or no mesh is near the destination. A stopped agent keeps standing and goes there on Resume.
    bool SetDestination(const Vec3& destination);
    [[nodiscard]] const Vec3& Destination() const noexcept { return m_Destination; }
    [[nodiscard]] bool HasDestination() const noexcept { return m_HasDestination; }

    /// Top speed in world units per second (>= 0).
    [[nodiscard]] float Speed() const noexcept { return m_Speed; }
    void SetSpeed(float speed);
    /// Acceleration in world units per second squared (>= 0).
    [[nodiscard]] float Acceleration() const noexcept { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    /// Turning speed towards the direction of travel, degrees per second (>= 0).
    [[nodiscard]] float AngularSpeed() const noexcept { return m_AngularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    /// Radius and height of the agent for avoidance, world units (> 0; radius at most NavSystem::MAX_AGENT_RADIUS).
    [[nodiscard]] float Radius() const noexcept { return m_Radius; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const noexcept { return m_Height; }
    void SetHeight(float height);
    /// Avoidance quality 0 (cheapest) .. 3 (best).
    [[nodiscard]] int AvoidanceQuality() const noexcept { return m_AvoidanceQuality; }
    void SetAvoidanceQuality(int quality);
    /// Height of the object's origin above the agent's point on the mesh.
    [[nodiscard]] float BaseOffset() const noexcept { return m_BaseOffset; }
    void SetBaseOffset(float offset) noexcept { m_BaseOffset = offset; }
    /// Whether the agent turns its object towards its velocity.
    [[nodiscard]] bool UpdateRotation() const noexcept { return m_UpdateRotation; }
    void SetUpdateRotation(bool update) noexcept { m_UpdateRotation = update; }

    /// Stands still where it is, keeping its destination; other agents walk around it.
    void Stop();
    /// Heads for the kept destination again.
    void Resume();
    [[nodiscard]] bool IsStopped() const noexcept { return m_Stopped; }

    /// Places the agent (and its object) at the mesh point nearest to `position`; keeps its destination.
    bool Warp(const Vec3& position);

    /// In the crowd and standing on the navmesh.
    [[nodiscard]] bool IsOnNavMesh() const;
    /// Velocity in world units per second (zero off the mesh).
    [[nodiscard]] Vec3 Velocity() const;
    /// Distance left along the path to the destination (the straight distance where the path is not
    /// known yet); 0 without a destination.
    [[nodiscard]] float RemainingDistance() const;
    /// A path to the destination is being followed.
    [[nodiscard]] bool HasPath() const;
    /// A path has been asked for and is not ready yet.
    [[nodiscard]] bool PathPending() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;

    void ParametersChanged();

    float m_Speed = 3.5f;
    float m_Acceleration = 8.0f;
    float m_AngularSpeed = 360.0f;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_AvoidanceQuality = 3;
    float m_BaseOffset = 0.0f;
    bool m_UpdateRotation = true;
    bool m_Stopped = false;
    bool m_HasDestination = false;
    bool m_ParametersDirty = false;
    Vec3 m_Destination{0.0f};
    // Where the destination lies on the mesh, when it was found.
    Vec3 m_MeshDestination{0.0f};
    NavSystem* m_System = nullptr;
    int m_SystemIndex = -1;
    int m_CrowdIndex = -1;
    // The position the agent last gave its object; any other position was set from outside.
    Vec3 m_WrittenPosition{0.0f};
    // Where a stopped agent stands.
    Vec3 m_StopPosition{0.0f};
};

} // namespace engine
