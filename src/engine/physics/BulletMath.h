/*
 * Copies vectors and quaternions between the two libraries component by component, without scaling
 * or swapping axes, and tests vectors for NaN and infinity.
 */
#pragma once

// Conversions between the engine's maths types and Bullet's; physics sources only.
#include "engine/math/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine {

[[nodiscard]] inline btVector3 ToBullet(const Vec3& v) noexcept { return {v.x, v.y, v.z}; }
[[nodiscard]] inline btQuaternion ToBullet(const Quat& q) noexcept { return {q.x, q.y, q.z, q.w}; }
[[nodiscard]] inline Vec3 FromBullet(const btVector3& v) noexcept { return {v.x(), v.y(), v.z()}; }
// Quat is built with w first, btQuaternion with w last; the same order on both sides would compile
// but give another rotation.
[[nodiscard]] inline Quat FromBullet(const btQuaternion& q) noexcept { return {q.w(), q.x(), q.y(), q.z()}; }
[[nodiscard]] inline bool IsFinite(const Vec3& v) noexcept {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace engine
