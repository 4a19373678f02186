#pragma once

// What TweenManager's sources share about a slot: its flags and how it keeps a rotation. Engine-private.

#include "engine/tween/TweenManager.h"

#include <cstddef>
#include <cstdint>

namespace engine::tween {

inline constexpr std::uint16_t IN_USE = 1u << 0;
inline constexpr std::uint16_t STARTED = 1u << 1;
inline constexpr std::uint16_t PAUSED = 1u << 2;
inline constexpr std::uint16_t KILLED = 1u << 3;
inline constexpr std::uint16_t RELATIVE = 1u << 4;
inline constexpr std::uint16_t HAS_TARGET = 1u << 5;
inline constexpr std::uint16_t HAS_ON_UPDATE = 1u << 6;
inline constexpr std::uint16_t HAS_ON_STEP = 1u << 7;
inline constexpr std::uint16_t HAS_ON_COMPLETE = 1u << 8;
inline constexpr std::uint16_t HAS_ON_KILL = 1u << 9;
inline constexpr std::uint16_t CHILD_DONE = 1u << 10;
inline constexpr std::uint16_t LOCKED = 1u << 11;

// A slot keeps a rotation as a Vec4 of the quaternion's x, y, z and w.
inline Vec4 FromQuat(const Quat& q) noexcept { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const Vec4& v) noexcept { return {v.w, v.x, v.y, v.z}; }

// The running list of an update type.
inline constexpr std::size_t ListOf(UpdateType type) noexcept { return static_cast<std::size_t>(type); }

} // namespace engine::tween
