#pragma once

#include "core/EventSubscription.h"
#include "mission/HelicopterController.h"

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace bulwark {

class MovementManager;

/// The helicopter that circles over the stage map. Before its first frame it starts its engine, sits
/// down at the last target point of its MovementManager and flies the manager's points as a closed
/// cubic Bézier loop, facing ahead, one cycle per `m_PathCycleDuration`. It flies while the map
/// (or the stage's HUD) is shown and halts while the game is paused or another screen covers the map.
class AIHelicopterController final : public HelicopterController {
public:
    /// Canvas signatures with a meaning here; any other canvas halts the helicopter.
    static constexpr const char* MENU_CANVAS = "MENU_CANVAS";
    static constexpr const char* HUD_CANVAS = "HUD_CANVAS";
    static constexpr const char* DUMMY_CANVAS = "DUMMY_CANVAS";
    /// Samples per path segment that even out the speed; how far ahead (fraction of the loop) it looks.
    static constexpr int PATH_RESOLUTION = 10;
    static constexpr float PATH_LOOK_AHEAD = 0.05f;
    static constexpr float DEFAULT_PATH_CYCLE_DURATION = 40.0f;

    /// Seconds of one flight round the loop. [Limit: > 0]
    float m_PathCycleDuration = DEFAULT_PATH_CYCLE_DURATION;
    /// The flight path; the manager on the helicopter's own object when left empty.
    engine::Handle<MovementManager> movementManager;

    void OnGamePaused() override;
    void OnGameResumed() override;

    /// The way points of the flight: (target point i, control point 2i, control point 2i + 1) for
    /// every target point that has both its control points.
    [[nodiscard]] static std::vector<engine::Vec3> BuildWayPoints(const MovementManager& manager);
    [[nodiscard]] const engine::Tween& PathTween() const noexcept { return m_PathTween; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnUITransition(std::string signature);
    void StartFlight();

    engine::Tween m_PathTween;
    EventSubscriptions<3> m_AISubscriptions;
};

} // namespace bulwark
