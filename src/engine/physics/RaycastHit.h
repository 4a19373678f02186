#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;

/// What a ray or a shape cast struck. Valid until the struck collider is disabled or destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    /// World-space point of the hit.
    Vec3 point{0.0f};
    /// Unit surface normal at the hit, facing back along the cast.
    Vec3 normal{0.0f};
    /// Distance from the cast's origin along its direction, in world units.
    float distance = 0.0f;
};

} // namespace engine
