/*
 * Screen-class checks and cubic Bezier helpers; the overloads without an aspect read the current
 * screen's and pass it on.
 */
#include "core/MathUtils.h"

#include "engine/platform/Screen.h"

namespace bulwark {

bool MathUtils::ShouldDisable(bool isForTablet) noexcept { return ShouldDisable(isForTablet, engine::Screen::Aspect()); }

bool MathUtils::ShouldDisable(bool isForTablet, float aspect) noexcept {
    // At 16:9 (about 1.778) tablet elements hide; at 4:3 (about 1.333) phone elements do. The
    // threshold itself counts as a phone.
    return isForTablet ? aspect >= TABLET_ASPECT_THRESHOLD : aspect < TABLET_ASPECT_THRESHOLD;
}

bool MathUtils::IsForTablet() noexcept { return IsForTablet(engine::Screen::Aspect()); }

glm::vec3 MathUtils::GetPositionOnBezier(glm::vec3 start, glm::vec3 end, glm::vec3 c1, glm::vec3 c2, float t) noexcept {
    const float u = 1.0f - t;
    return u * u * u * start + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * end;
}

float MathUtils::GetBezierCurveLength(glm::vec3 start, glm::vec3 end, glm::vec3 c1, glm::vec3 c2) noexcept {
    // Straight chords cut across bends, so a curved path measures slightly short; more chords cost
    // more evaluations.
    constexpr int CHORDS = 10;
    float length = 0.0f;
    glm::vec3 previous = start;
    for (int i = 1; i <= CHORDS; ++i) {
        const glm::vec3 point = GetPositionOnBezier(start, end, c1, c2, static_cast<float>(i) / CHORDS);
        length += glm::distance(previous, point);
        previous = point;
    }
    return length;
}

} // namespace bulwark
