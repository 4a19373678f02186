/*
 * Turns boxes, circles and spheres into single line segments, all stored through AddLine in one
 * shared list that keeps growing until Clear empties it.
 */
#include "engine/debug/DebugDraw.h"

#include <array>

namespace engine {
namespace {

std::vector<DebugDraw::Line>& Store() {
    static std::vector<DebugDraw::Line> lines;
    return lines;
}

constexpr int CIRCLE_SEGMENTS = 24;

} // namespace

void DebugDraw::AddLine(const Vec3& from, const Vec3& to, const Vec4& color) { Store().push_back({from, to, color}); }

void DebugDraw::AddBox(const Vec3& center, const Vec3& size, const Quat& rotation, const Vec4& color) {
    const Vec3 half = size * 0.5f;
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
        const Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners[static_cast<std::size_t>(i)] = center + rotation * local;
    }
    // Corners differ in one bit along each edge.
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Starting only from the corner whose bit is clear draws each edge once: 8 corners × 3
            // bits / 2 = 12 lines.
            if ((i & bit) == 0) {
                AddLine(corners[static_cast<std::size_t>(i)], corners[static_cast<std::size_t>(i | bit)], color);
            }
        }
    }
}

void DebugDraw::AddCircle(const Vec3& center, const Vec3& axis, float radius, const Vec4& color) {
    // A helper nearly parallel to the axis would give a cross product close to zero, which cannot
    // be normalised.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? VEC3_UP : VEC3_RIGHT;
    const Vec3 u = glm::normalize(glm::cross(axis, helper)) * radius;
    const Vec3 v = glm::normalize(glm::cross(axis, u)) * radius;
    Vec3 previous = center + u;
    for (int i = 1; i <= CIRCLE_SEGMENTS; ++i) {
        // Each step is 360 / 24 = 15 degrees; the last one returns to the start and closes the
        // circle.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / CIRCLE_SEGMENTS;
        const Vec3 next = center + u * std::cos(angle) + v * std::sin(angle);
        AddLine(previous, next, color);
        previous = next;
    }
}

void DebugDraw::AddSphere(const Vec3& center, float radius, const Vec4& color) {
    AddCircle(center, VEC3_RIGHT, radius, color);
    AddCircle(center, VEC3_UP, radius, color);
    AddCircle(center, VEC3_FORWARD, radius, color);
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() noexcept { return Store(); }

void DebugDraw::Clear() noexcept { Store().clear(); }

} // namespace engine
