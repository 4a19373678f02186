#pragma once

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class NavAgent;
class SceneObject;
} // namespace engine

namespace bulwark {

/// A decorative figure of the stage map that walks its way points back and forth with a navigation
/// agent: 0, 1, 2, 1, 0, 1, ... Activating its object starts the walk towards the way point it was
/// heading for; deactivating it stands the agent still and ends the patrol. The way points are scene
/// objects, so a path laid out on the playing platform moves with it.
class WanderingMapAgent : public engine::Component {
public:
    /// Seconds of game time between two looks at the way point.
    static constexpr float PATROL_STEP = 0.1f;
    /// Horizontal distance, world units, at which a way point counts as reached.
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    ~WanderingMapAgent() override = default;

    /// The patrol path (at least two points; designer data).
    std::vector<engine::Handle<engine::SceneObject>> wayPoints;
    /// The figure's agent.
    engine::Handle<engine::NavAgent> agent;

    /// Walks on towards the way point it was heading for.
    virtual void OnContinue();
    /// Stands still where it is.
    virtual void OnPaused();

    /// The way point being walked to.
    [[nodiscard]] int LastWaypoint() const noexcept { return m_LastWaypoint; }
    [[nodiscard]] bool PatrollingReverse() const noexcept { return m_PatrollingReverse; }

protected:
    WanderingMapAgent() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Patrol();
    // Turns at either end of the path, then moves one way point on.
    void AdvanceWaypoint();
    // Sends the agent to the current way point; false when the point or the agent is missing.
    bool HeadForWaypoint();
    [[nodiscard]] engine::SceneObject* CurrentWaypoint() const;

    bool m_PatrollingReverse = false;
    int m_LastWaypoint = 0;
    engine::WaitForSeconds m_Waiter{PATROL_STEP};
};

} // namespace bulwark
