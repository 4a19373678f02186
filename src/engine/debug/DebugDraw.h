#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {

/// World-space lines collected during a frame and drawn over it by the DebugView, then cleared.
/// Main thread only; costs nothing when no DebugView draws them.
class DebugDraw {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Vec4 color;
    };

    static void AddLine(const Vec3& from, const Vec3& to, const Vec4& color);
    /// The twelve edges of a box of `size` (full edges) centred at `center`, turned by `rotation`.
    static void AddBox(const Vec3& center, const Vec3& size, const Quat& rotation, const Vec4& color);
    /// Three great circles of a sphere.
    static void AddSphere(const Vec3& center, float radius, const Vec4& color);
    /// A circle of `radius` around `axis` (unit) through `center`.
    static void AddCircle(const Vec3& center, const Vec3& axis, float radius, const Vec4& color);

    [[nodiscard]] static const std::vector<Line>& Lines() noexcept;
    static void Clear() noexcept;
};

} // namespace engine
