#pragma once

#include "core/MathExtensionMethods.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace bulwark {

/// Geometry and number helpers shared by shots, cinematics, screens and counters.
class MathUtils {
public:
    /// Screens wider than this (width / height) count as phones, narrower ones as tablets.
    static constexpr float TABLET_ASPECT_THRESHOLD = 1.757777f;

    /// A ray from `start` towards `end`, distorted by 1 - `accuracy` (see `Distort`).
    template <RayLike Ray>
    [[nodiscard]] static Ray GenerateRayWithDistortion(glm::vec3 start, glm::vec3 end, float accuracy) {
        Ray ray;
        ray.Origin = start;
        ray.Direction = glm::normalize(end - start);
        return Distort(ray, 1.0f - accuracy);
    }

    /// Whether an element meant for tablets (`isForTablet`) or phones should hide on this screen.
    [[nodiscard]] static bool ShouldDisable(bool isForTablet) noexcept;
    [[nodiscard]] static bool ShouldDisable(bool isForTablet, float aspect) noexcept;
    /// The screen counts as a tablet: aspect < 1.757777.
    [[nodiscard]] static bool IsForTablet() noexcept;
    [[nodiscard]] static bool IsForTablet(float aspect) noexcept { return aspect < TABLET_ASPECT_THRESHOLD; }

    /// `value` + `add`, held at the 32-bit limits instead of wrapping (which would flip the sign
    /// of money or a counter).
    [[nodiscard]] static std::int32_t SaturatingAdd(std::int32_t value, std::int64_t add) noexcept {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(value) + add,
                                                                   std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }

    /// The cubic Bezier point at t in [0, 1].
    [[nodiscard]] static glm::vec3 GetPositionOnBezier(glm::vec3 start, glm::vec3 end, glm::vec3 c1, glm::vec3 c2,
                                                       float t) noexcept;
    /// The sum of the 10 chords between the curve points at t = 0, 0.1, ..., 1.
    [[nodiscard]] static float GetBezierCurveLength(glm::vec3 start, glm::vec3 end, glm::vec3 c1, glm::vec3 c2) noexcept;
    [[nodiscard]] static glm::vec3 GetPositionOnLine(glm::vec3 start, glm::vec3 end, float t) noexcept {
        return start * (1.0f - t) + end * t;
    }
    [[nodiscard]] static float GetLineLength(glm::vec3 start, glm::vec3 end) noexcept { return glm::distance(start, end); }
};

} // namespace bulwark
