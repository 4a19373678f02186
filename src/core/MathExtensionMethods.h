#pragma once

#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <span>

namespace bulwark {

/// Anything with a world-space Origin and Direction (the engine's ray).
template <typename R>
concept RayLike = requires(R ray) {
    { ray.Origin } -> std::convertible_to<glm::vec3>;
    { ray.Direction } -> std::convertible_to<glm::vec3>;
};

/// Shot distortion: a ray's direction moved by up to amount/3 in x and y, then normalized.
/// dx and dy are drawn from [-amount, amount] and clamped to [-amount/3, amount/3], so many draws
/// end on the limits. An amount of (about) 0 leaves the ray as it is.
template <RayLike Ray>
[[nodiscard]] Ray Distort(Ray ray, float amount) {
    if (std::abs(amount) < 1e-6f) {
        return ray;
    }
    const float limit = amount / 3.0f;
    const float dx = std::clamp(engine::Random::Range(-amount, amount), -std::abs(limit), std::abs(limit));
    const float dy = std::clamp(engine::Random::Range(-amount, amount), -std::abs(limit), std::abs(limit));
    ray.Direction = glm::normalize(ray.Direction + glm::vec3(dx, dy, 0.0f));
    return ray;
}

/// A screen point moved by half of `amount` times the screen width and height, each with a random sign.
[[nodiscard]] inline glm::vec2 DistortScreenVector(glm::vec2 point, float amount) {
    const float half = amount / 2.0f;
    const float signX = engine::Random::Value() > 0.5f ? -1.0f : 1.0f;
    const float signY = engine::Random::Value() > 0.5f ? -1.0f : 1.0f;
    point.x += signX * half * static_cast<float>(engine::Screen::Width());
    point.y += signY * half * static_cast<float>(engine::Screen::Height());
    return point;
}

/// arr[i] = i for i in [0, count); count is limited to the array's length.
inline void GenerateUntil(std::span<int> arr, int count) {
    const int last = std::min<int>(count, static_cast<int>(arr.size()));
    for (int i = 0; i < last; ++i) {
        arr[static_cast<std::size_t>(i)] = i;
    }
}

} // namespace bulwark
