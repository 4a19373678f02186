#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace bulwark {

/// A path of points that the stage map's helicopter flies along: waypoints and two curve handles
/// per waypoint (designer data).
class MovementManager final : public engine::Component {
public:
    [[nodiscard]] const std::vector<engine::Vec3>& TargetPoints() const noexcept { return _targetPoints; }
    [[nodiscard]] const std::vector<engine::Vec3>& ControlPoints() const noexcept { return _controlPoints; }
    [[nodiscard]] bool IsBezier() const noexcept { return _isBezier; }

    std::vector<engine::Vec3> _targetPoints;
    std::vector<engine::Vec3> _controlPoints;
    bool _isBezier = true;
};

} // namespace bulwark
