/*
 * Computes the ease curves that the inline switch in Ease.h does not handle itself, and gives the
 * printable name of an ease. EvaluateOtherEase clamps its input, then picks a closed formula by
 * enumerator. The back, elastic and bounce families each have one helper, and their other
 * directions come from mirroring it. Nothing here keeps state, so a result depends on the
 * arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI * 0.5f;

// Four parabolas of equal steepness, each shifted so that neighbours meet at 1. At t = 1/2.75 the
// first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. Changing one constant
// alone opens a jump at a seam.
float OutBounce(float t) noexcept {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Negative while t < s / (s + 1), about 0.63 for the default s, which makes the pull back before
// the rise; exactly 1 at t = 1.
float InBack(float t, float s) noexcept { return t * t * ((s + 1.0f) * t - s); }

// The ends return early because the decaying swing would still be off by up to amplitude * 2^-10
// at t = 1.
float OutElastic(float t, const EaseParams& params) noexcept {
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // An amplitude below 1 would push the argument of asin above 1 and give NaN; a period of 0
    // would divide by zero.
    const float amplitude = params.amplitude < 1.0f ? 1.0f : params.amplitude;
    const float period = params.period > 0.0f ? params.period : 0.3f;
    // The phase that makes the swing start at 0 with this amplitude.
    const float phase = period / (2.0f * PI) * std::asin(1.0f / amplitude);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * (2.0f * PI) / period) + 1.0f;
}

} // namespace

float EvaluateOtherEase(Ease ease, float t, const EaseParams& params) noexcept {
    // The circular curves rely on this clamp: outside [0, 1] their square roots could get negative
    // arguments.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float s = params.overshoot;
    switch (ease) {
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InOutCubic: {
        const float u = 1.0f - t;
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        const float u = 1.0f - t;
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u * u;
    }
    case Ease::InOutQuint: {
        const float u = 1.0f - t;
        return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
    }
    // The exponential curves are exact at both ends instead of missing them by 2^-10.
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) {
            return t;
        }
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc:
        if (t < 0.5f) {
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        } else {
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
    case Ease::InBack:
        return InBack(t, s);
    case Ease::OutBack:
        return 1.0f - InBack(1.0f - t, s);
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would also halve the overshoot. The factor 1.525 makes
        // up for it: 1.70158 becomes about 2.595, whose dip of 0.2 halves to the usual 0.1.
        const float s2 = s * 1.525f;
        return t < 0.5f ? 0.5f * InBack(2.0f * t, s2) : 1.0f - 0.5f * InBack(2.0f - 2.0f * t, s2);
    }
    case Ease::InElastic:
        // An "in" curve is the "out" curve turned by 180 degrees: 1 - f(1 - t).
        return 1.0f - OutElastic(1.0f - t, params);
    case Ease::OutElastic:
        return OutElastic(t, params);
    case Ease::InOutElastic:
        return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, params))
                        : 0.5f * OutElastic(2.0f * t - 1.0f, params) + 0.5f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    default:
        return t; // the curves inline in EvaluateEase never come here
    }
}

std::string_view EaseName(Ease ease) noexcept {
    // Indexed by enumerator value, so the order must match the enum. A missing name would leave an
    // empty last entry without a compile error.
    static constexpr std::array<std::string_view, ALL_EASES.size()> NAMES{
        "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",   "InOutQuad",
        "InCubic",    "OutCubic",  "InOutCubic", "InQuart",      "OutQuart", "InOutQuart", "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",    "OutCirc",
        "InOutCirc",  "InBack",    "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
        "InBounce",   "OutBounce", "InOutBounce"};
    const auto index = static_cast<std::size_t>(ease);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Unknown");
}

} // namespace engine
