#pragma once

// GLM is the maths vocabulary of the whole game; this header is how everyone includes it.
// World axes: +X right, +Y up, +Z forward (left-handed); angles in the API are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 VEC3_RIGHT{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 VEC3_UP{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 VEC3_FORWARD{0.0f, 0.0f, 1.0f};

/// Rotation from Euler angles in degrees, applied roll (Z), then pitch (X), then yaw (Y).
[[nodiscard]] Quat QuatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of the same convention as QuatFromEuler.
[[nodiscard]] Vec3 EulerFromQuat(const Quat& rotation);

/// `value`, or `fallback` where `value` is NaN or infinite (outside input).
[[nodiscard]] inline float FiniteOr(float value, float fallback) noexcept {
    return std::isfinite(value) ? value : fallback;
}

} // namespace engine
