/*
 * Builds 2-D shapes as functions that take a point and return its signed distance to an edge. The
 * factory functions measure from circles, boxes, segments or polygons, and the other methods wrap
 * existing shapes in a new function that changes the point before the lookup or the distance after
 * it. Captures are held by value, so a shape never depends on its source, but copying one copies
 * its whole nested chain.
 */
#include "Shape.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace icongen {
namespace {

float SegmentDistance(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 along = b - a;
    const float lengthSquared = glm::dot(along, along);
    // A zero-length segment takes t = 0 and becomes the point `a`, which avoids 0 / 0.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (a + along * t));
}

} // namespace

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return glm::length(p - centre) - radius; });
}

Shape Shape::RoundedBox(Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    // The cap keeps the rounded box filling `min` to `max`: a 10 by 4 box with radius 8 uses 2.
    const float r = std::min({radius, half.x, half.y});
    return Shape([=](Vec2 p) {
        const Vec2 q = glm::abs(p - centre) - half + Vec2(r);
        // The first term measures outside, the second inside. For a box from 0 to 10 with radius
        // 2, point (13, 5) gives q = (5, -3) and 5 + 0 - 2 = 3.
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

Shape Shape::Polygon(std::vector<Vec2> points, float radius) {
    assert(points.size() >= 3 && "a polygon needs three points");
    return Shape([points = std::move(points), radius](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j];
            const Vec2 b = points[i];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Even-odd crossings of a ray to the right.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
                // The two ends lie on different sides of p.y, so the slope never divides by zero.
                inside = !inside;
            }
        }
        return (inside ? -nearest : nearest) - radius;
    });
}

Shape Shape::Line(Vec2 a, Vec2 b, float width) {
    return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - width * 0.5f; });
}

Shape Shape::Polyline(std::vector<Vec2> points, float width) {
    assert(points.size() >= 2 && "a polyline needs two points");
    return Shape([points = std::move(points), width](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 1; i < points.size(); ++i) {
            nearest = std::min(nearest, SegmentDistance(p, points[i - 1], points[i]));
        }
        return nearest - width * 0.5f;
    });
}

// Inside an overlap the result can understate the depth, so a `Stroke` of joined shapes may also
// paint across the join.
Shape Shape::Or(Shape other) const {
    return Shape([self = *this, other = std::move(other)](Vec2 p) { return std::min(self.Distance(p), other.Distance(p)); });
}

Shape Shape::Minus(Shape other) const {
    return Shape([self = *this, other = std::move(other)](Vec2 p) { return std::max(self.Distance(p), -other.Distance(p)); });
}

Shape Shape::And(Shape other) const {
    return Shape([self = *this, other = std::move(other)](Vec2 p) { return std::max(self.Distance(p), other.Distance(p)); });
}

Shape Shape::Stroke(float width) const {
    // `Circle` of radius 26 with `Stroke(8)` covers radii 22 to 30.
    return Shape([self = *this, width](Vec2 p) { return std::abs(self.Distance(p)) - width * 0.5f; });
}

Shape Shape::Grown(float amount) const {
    return Shape([self = *this, amount](Vec2 p) { return self.Distance(p) - amount; });
}

Shape Shape::Rotated(Vec2 pivot, float degrees) const {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The point is turned back by the angle and looked up in the unturned shape.
    return Shape([self = *this, pivot, c, s](Vec2 p) {
        const Vec2 d = p - pivot;
        // At 90 degrees, a point 10 below the pivot reads the one 10 to its right.
        return self.Distance(pivot + Vec2(c * d.x + s * d.y, -s * d.x + c * d.y));
    });
}

Shape Shape::Moved(Vec2 offset) const {
    return Shape([self = *this, offset](Vec2 p) { return self.Distance(p - offset); });
}

Shape Shape::Union(std::initializer_list<Shape> shapes) {
    assert(shapes.size() >= 1 && "a union needs a shape");
    // The list's own array is temporary, so the shapes are copied before the lambda keeps them.
    std::vector<Shape> all(shapes);
    return Shape([all = std::move(all)](Vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        for (const Shape& shape : all) {
            nearest = std::min(nearest, shape.Distance(p));
        }
        return nearest;
    });
}

} // namespace icongen
