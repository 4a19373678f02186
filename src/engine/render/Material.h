#pragma once

#include "engine/math/Math.h"

namespace engine {

/// How a mesh renderer's surface is shaded: a colour lit by the sun and the ambient term, plus an
/// emissive colour that ignores light. Colours are linear RGB(A) in 0..1.
struct Material {
    /// Surface colour; alpha below 1 draws the surface blended, after the opaque ones.
    Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Added after lighting (glowing parts, muzzle flashes); black adds nothing.
    Vec3 Emissive{0.0f};
    /// Unlit surfaces show Color as it is (tracers, reticles); fog still applies.
    bool Unlit = false;
    /// Fogged surfaces fade to the fog colour with distance.
    bool Fogged = true;

    [[nodiscard]] bool IsTransparent() const noexcept { return Color.a < 1.0f; }
};

} // namespace engine
