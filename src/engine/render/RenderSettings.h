#pragma once

#include "engine/math/Math.h"

namespace engine {

/// Scene-wide look: the ambient light, distance fog and the sky gradient drawn behind cameras that
/// clear to the sky. One set for the whole run, changed by scene builders and effects; main thread
/// only. Colours are linear RGB in 0..1, distances in world units.
struct RenderSettings {
    /// Light that reaches every surface regardless of the sun.
    Vec3 AmbientColor{0.38f, 0.40f, 0.46f};

    bool FogEnabled = true;
    Vec3 FogColor{0.70f, 0.76f, 0.82f};
    /// Fog starts at this distance from the camera and is complete at FogEnd [Limit: FogEnd > FogStart].
    float FogStart = 60.0f;
    float FogEnd = 300.0f;

    /// The sky straight up, at the horizon and below it.
    Vec3 SkyZenithColor{0.28f, 0.47f, 0.75f};
    Vec3 SkyHorizonColor{0.72f, 0.78f, 0.84f};
    Vec3 SkyGroundColor{0.36f, 0.35f, 0.33f};

    /// The settings in use.
    [[nodiscard]] static RenderSettings& Current() noexcept;
    /// Back to the defaults (tests, scene changes).
    static void Reset() noexcept;
};

} // namespace engine
