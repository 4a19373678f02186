#pragma once

#include "engine/math/Math.h"

namespace engine {

/// A half line in world space; Direction is unit length when it comes from a camera.
struct Ray {
    Vec3 Origin{0.0f};
    Vec3 Direction{0.0f, 0.0f, 1.0f};

    /// The point `distance` world units along the ray.
    [[nodiscard]] Vec3 GetPoint(float distance) const noexcept { return Origin + Direction * distance; }
};

} // namespace engine
