#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace bulwark {

/// What one ray segment struck, for the surface effect. `hitMask` holds the layer number of the
/// surface (not a one-bit mask). An empty record (isValid false) is ignored by the effects player.
struct HitInfo {
    std::uint32_t hitMask = 0;
    engine::Vec3 hitPoint{0.0f};
    engine::Vec3 surfaceNormal{0.0f};
    bool isValid = false;
};

} // namespace bulwark
