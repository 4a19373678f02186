#pragma once

#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace engine {

/// How a path's waypoints become curves.
enum class PathType {
    /// Straight lines between the waypoints.
    Linear,
    /// A smooth curve through every waypoint (cubic segments with Catmull-Rom tangents).
    CatmullRom,
    /// Waypoints come in triplets (end, control 1, control 2): each triplet is one cubic segment
    /// from the previous point (the start, for the first) to `end`, with those two handles.
    CubicBezier,
};

/// A 3D path of cubic Bézier segments, walked at constant speed through an arc-length table.
/// Built once; evaluating it does not allocate.
class BezierPath {
public:
    BezierPath() = default;

    /// Builds the path from `start` through `waypoints`. A closed path returns to `start`.
    /// `resolution` (>= 1) samples per segment measure the length. An incomplete last
    /// CubicBezier triplet is dropped with a warning.
    [[nodiscard]] static BezierPath Build(const Vec3& start, std::span<const Vec3> waypoints, PathType type,
                                          bool closed, int resolution = 10);

    /// The point at `percentage` (0..1) of the path's length; a path without segments gives its start.
    [[nodiscard]] Vec3 PointAt(float percentage) const noexcept;
    /// The point of segment `segment` at curve parameter `t` in [0, 1] (not constant speed).
    [[nodiscard]] Vec3 SegmentPoint(std::size_t segment, float t) const noexcept;
    /// The percentage (0..1) at which the path reaches the end of segment `segment`.
    [[nodiscard]] float SegmentEndPercentage(std::size_t segment) const noexcept;

    [[nodiscard]] std::size_t SegmentCount() const noexcept { return m_Segments.size(); }
    [[nodiscard]] float Length() const noexcept { return m_Lengths.empty() ? 0.0f : m_Lengths.back(); }
    [[nodiscard]] bool IsClosed() const noexcept { return m_Closed; }
    /// Every start, control and end point: the path never leaves their bounding box.
    [[nodiscard]] std::vector<Vec3> ControlPoints() const;

private:
    struct Segment {
        Vec3 start;
        Vec3 control1;
        Vec3 control2;
        Vec3 end;
    };

    void AddSegment(const Vec3& start, const Vec3& control1, const Vec3& control2, const Vec3& end);
    void MeasureLengths(int resolution);

    std::vector<Segment> m_Segments;
    // Cumulative length at each sample: resolution samples per segment plus the start.
    std::vector<float> m_Lengths;
    Vec3 m_Start{0.0f};
    int m_Resolution = 10;
    bool m_Closed = false;
};

} // namespace engine
