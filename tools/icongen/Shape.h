#pragma once

#include "engine/math/Math.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace icongen {

using engine::Vec2;

/// A 2-D shape as a signed distance in pixels: negative inside, positive outside, about 1 per
/// pixel of distance near the edge, which is what anti-aliased coverage needs. Coordinates are
/// pixels of the picture, x to the right, y down.
class Shape {
public:
    explicit Shape(std::function<float(Vec2)> distance) : m_Distance(std::move(distance)) {}

    [[nodiscard]] float Distance(Vec2 point) const { return m_Distance(point); }

    [[nodiscard]] static Shape Circle(Vec2 centre, float radius);
    /// An axis-aligned box from `min` to `max` with corners rounded by `radius`.
    [[nodiscard]] static Shape RoundedBox(Vec2 min, Vec2 max, float radius = 0.0f);
    /// `RoundedBox` from the left, top, right and bottom edges.
    [[nodiscard]] static Shape Box(float left, float top, float right, float bottom, float radius = 0.0f) {
        return RoundedBox({left, top}, {right, bottom}, radius);
    }
    /// A closed polygon (either winding, may be concave), corners rounded outwards by `radius`.
    [[nodiscard]] static Shape Polygon(std::vector<Vec2> points, float radius = 0.0f);
    /// A line from `a` to `b` of `width`, round ends.
    [[nodiscard]] static Shape Line(Vec2 a, Vec2 b, float width);
    /// Lines through `points` in order, round joints and ends.
    [[nodiscard]] static Shape Polyline(std::vector<Vec2> points, float width);

    /// Both shapes.
    [[nodiscard]] Shape Or(Shape other) const;
    /// This shape without `other`.
    [[nodiscard]] Shape Minus(Shape other) const;
    /// Where both shapes overlap.
    [[nodiscard]] Shape And(Shape other) const;
    /// The outline of this shape as a line of `width` centred on its edge.
    [[nodiscard]] Shape Stroke(float width) const;
    /// This shape grown by `amount` pixels (shrunk for a negative amount).
    [[nodiscard]] Shape Grown(float amount) const;
    /// This shape turned by `degrees` (clockwise on screen) around `pivot`.
    [[nodiscard]] Shape Rotated(Vec2 pivot, float degrees) const;
    /// This shape moved by `offset`.
    [[nodiscard]] Shape Moved(Vec2 offset) const;

    /// All `shapes` together.
    [[nodiscard]] static Shape Union(std::initializer_list<Shape> shapes);

private:
    std::function<float(Vec2)> m_Distance;
};

} // namespace icongen
