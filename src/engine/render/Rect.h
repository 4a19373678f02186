#pragma once

#include "engine/math/Math.h"

#include <algorithm>

namespace engine {

/// An axis-aligned rectangle: X, Y is the bottom-left corner, y grows upwards. Used in pixels
/// (overlay, screen) and in normalized units (camera viewports, 0..1).
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    [[nodiscard]] float XMax() const noexcept { return X + Width; }
    [[nodiscard]] float YMax() const noexcept { return Y + Height; }
    [[nodiscard]] Vec2 Center() const noexcept { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    [[nodiscard]] bool IsEmpty() const noexcept { return !(Width > 0.0f && Height > 0.0f); }
    /// True for points on the left and bottom edges and inside; the top and right edges are outside.
    [[nodiscard]] bool Contains(const Vec2& point) const noexcept {
        return point.x >= X && point.x < XMax() && point.y >= Y && point.y < YMax();
    }
    /// The overlap of both rectangles; empty (zero size) when they do not overlap.
    [[nodiscard]] Rect Intersect(const Rect& other) const noexcept {
        const float x0 = std::max(X, other.X);
        const float y0 = std::max(Y, other.Y);
        const float x1 = std::min(XMax(), other.XMax());
        const float y1 = std::min(YMax(), other.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
