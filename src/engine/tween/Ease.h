#pragma once

#include <array>
#include <string_view>

namespace engine {

/// The ease curves of tweens: f(0) = 0 and f(1) = 1 for every curve; back and elastic overshoot
/// in between. Names read "in" (slow start), "out" (slow end), "in-out" (both).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Every ease, in declaration order (for tables and tools).
inline constexpr std::array<Ease, 31> ALL_EASES{
    Ease::Linear,     Ease::InSine,     Ease::OutSine,     Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,    Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

/// The shape settings of the back and elastic curves; every other curve ignores them.
struct EaseParams {
    /// How far the back curves overshoot (1.70158: about 10 % past the end). [Limit: >= 0]
    float overshoot = 1.70158f;
    /// Peak of the elastic curves' swing, as a multiple of the distance. [Limit: >= 1]
    float amplitude = 1.0f;
    /// Period of the elastic curves' swing, as a fraction of the duration. [Limit: > 0]
    float period = 0.3f;
};

/// The curves EvaluateEase does not inline (`t` outside [0, 1] is clamped). Call EvaluateEase.
[[nodiscard]] float EvaluateOtherEase(Ease ease, float t, const EaseParams& params) noexcept;

/// The eased value of `t`, which the caller keeps in [0, 1]: tween playback, which evaluates an
/// ease per running tween every frame and skips the clamp. The curves tweens use most are inline.
[[nodiscard]] inline float EvaluateEaseInRange(Ease ease, float t, const EaseParams& params = {}) noexcept {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    default:
        return EvaluateOtherEase(ease, t, params);
    }
}

/// The eased value of `t` in [0, 1] (values outside are clamped).
[[nodiscard]] inline float EvaluateEase(Ease ease, float t, const EaseParams& params = {}) noexcept {
    return EvaluateEaseInRange(ease, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t), params);
}

/// The ease's name as written in code ("OutQuad"), for messages and data files.
[[nodiscard]] std::string_view EaseName(Ease ease) noexcept;

} // namespace engine
