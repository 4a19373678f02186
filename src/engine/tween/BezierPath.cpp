/*
 * Turns a start point and waypoints into a chain of cubic Bezier segments, then samples them into
 * a table of running lengths. PointAt searches that table, so equal steps in percentage cover
 * nearly equal distances whatever the spacing of the control points. Lookups rely on the table
 * holding a fixed number of samples per segment, so the segments must all be in place before
 * MeasureLengths runs, as Build ensures.
 */
#include "engine/tween/BezierPath.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float SAME_POINT_EPSILON = 1e-4f;

// The four weights add up to 1; t = 0 gives p0 and t = 1 gives p1, while c1 and c2 only pull the
// curve.
Vec3 CubicPoint(const Vec3& p0, const Vec3& c1, const Vec3& c2, const Vec3& p1, float t) noexcept {
    const float u = 1.0f - t;
    return (u * u * u) * p0 + (3.0f * u * u * t) * c1 + (3.0f * u * t * t) * c2 + (t * t * t) * p1;
}

} // namespace

void BezierPath::AddSegment(const Vec3& start, const Vec3& control1, const Vec3& control2, const Vec3& end) {
    m_Segments.push_back({start, control1, control2, end});
}

BezierPath BezierPath::Build(const Vec3& start, std::span<const Vec3> waypoints, PathType type, bool closed,
                             int resolution) {
    BezierPath path;
    path.m_Start = start;
    path.m_Closed = closed;
    switch (type) {
    case PathType::Linear: {
        // Straight segments as cubics with handles at the thirds: the speed stays even.
        std::vector<Vec3> points{start};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        // Skipped when the last waypoint already lies on the start, which would add a segment of
        // no length. Without waypoints the only point is the start, so no segment is made.
        if (closed && glm::distance(points.back(), start) > SAME_POINT_EPSILON) {
            points.push_back(start);
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i];
            const Vec3 b = points[i + 1];
            path.AddSegment(a, glm::mix(a, b, 1.0f / 3.0f), glm::mix(a, b, 2.0f / 3.0f), b);
        }
        break;
    }
    case PathType::CatmullRom: {
        std::vector<Vec3> points{start};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        if (closed && points.size() > 1 && glm::distance(points.back(), start) <= SAME_POINT_EPSILON) {
            points.pop_back(); // the closing segment brings it back
        }
        const std::size_t n = points.size();
        // Three points give two segments when open and three when closed. A single point gives
        // none either way.
        const std::size_t segmentCount = closed ? (n > 1 ? n : 0) : n - 1;
        // Neighbours beyond an open path's ends are mirrored, so the curve leaves and arrives straight.
        auto at = [&](std::ptrdiff_t i) -> Vec3 {
            const auto count = static_cast<std::ptrdiff_t>(n);
            if (closed) {
                // The remainder of a negative number is negative in C++, so count is added before
                // the second one: with 4 points, -1 becomes 3, the last point.
                return points[static_cast<std::size_t>(((i % count) + count) % count)];
            }
            if (i < 0) {
                // With the first two points at 0 and 2, the mirrored neighbour is at -2.
                return 2.0f * points[0] - points[std::min<std::size_t>(1, n - 1)];
            }
            if (i >= count) {
                return 2.0f * points[n - 1] - points[n >= 2 ? n - 2 : 0];
            }
            return points[static_cast<std::size_t>(i)];
        };
        for (std::size_t s = 0; s < segmentCount; ++s) {
            const auto i = static_cast<std::ptrdiff_t>(s);
            const Vec3 p0 = at(i - 1);
            const Vec3 p1 = at(i);
            const Vec3 p2 = at(i + 1);
            const Vec3 p3 = at(i + 2);
            // The Catmull-Rom tangent at p1 is (p2 - p0) / 2 and a Bezier handle is a third of the
            // tangent, hence the sixth. For points at 0, 6, 12 and 18 the handles between 6 and 12
            // land at 8 and 10.
            path.AddSegment(p1, p1 + (p2 - p0) / 6.0f, p2 - (p3 - p1) / 6.0f, p2);
        }
        break;
    }
    case PathType::CubicBezier: {
        const std::size_t triplets = waypoints.size() / 3;
        if (waypoints.size() % 3 != 0) {
            Log::Warning("Bezier path: {} waypoints are not whole triplets (end, control 1, control 2); the last {} "
                         "are ignored",
                         waypoints.size(), waypoints.size() % 3);
        }
        Vec3 previous = start;
        for (std::size_t i = 0; i < triplets; ++i) {
            // Each triplet starts with its end point, followed by the two controls: the second
            // triplet reads waypoint 3 as the end and 4 and 5 as controls.
            const Vec3 end = waypoints[3 * i];
            path.AddSegment(previous, waypoints[3 * i + 1], waypoints[3 * i + 2], end);
            previous = end;
        }
        if (closed && !path.m_Segments.empty() && glm::distance(previous, start) > SAME_POINT_EPSILON) {
            // Close with handles mirrored from the neighbouring segments, so the seam stays smooth.
            const Segment& last = path.m_Segments.back();
            const Segment& first = path.m_Segments.front();
            // A last handle at 8 before an end at 10 is mirrored to 12. The new handles are
            // computed before AddSegment grows the vector, after which `last` and `first` may
            // dangle.
            path.AddSegment(previous, previous + (previous - last.control2), start - (first.control1 - start), start);
        }
        break;
    }
    }
    // PointAt divides by the resolution, so it must be at least 1.
    path.MeasureLengths(std::max(1, resolution));
    return path;
}

void BezierPath::MeasureLengths(int resolution) {
    m_Resolution = resolution;
    m_Lengths.clear();
    // One entry per sample plus the leading 0. Entry s * resolution + k is the length up to sample
    // k of segment s; at resolution 10, entry 10 is both the end of segment 0 and the start of
    // segment 1.
    m_Lengths.reserve(m_Segments.size() * static_cast<std::size_t>(resolution) + 1);
    m_Lengths.push_back(0.0f);
    float total = 0.0f;
    for (std::size_t s = 0; s < m_Segments.size(); ++s) {
        Vec3 previous = m_Segments[s].start;
        for (int k = 1; k <= resolution; ++k) {
            const Vec3 point = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(resolution));
            // Adds straight chords, so the total is slightly short on curves and gets closer as
            // the resolution rises.
            total += glm::distance(previous, point);
            m_Lengths.push_back(total);
            previous = point;
        }
    }
}

Vec3 BezierPath::SegmentPoint(std::size_t segment, float t) const noexcept {
    const Segment& s = m_Segments[segment];
    return CubicPoint(s.start, s.control1, s.control2, s.end, t);
}

Vec3 BezierPath::PointAt(float percentage) const noexcept {
    if (m_Segments.empty()) {
        return m_Start;
    }
    const float total = m_Lengths.back();
    // All samples coincide, so there is no length to spread the percentage over.
    if (total <= 0.0f) {
        return m_Segments.front().start;
    }
    const float distance = std::clamp(percentage, 0.0f, 1.0f) * total;
    // The sample interval [j, j + 1] that holds the distance.
    const auto upper = std::upper_bound(m_Lengths.begin(), m_Lengths.end(), distance);
    std::size_t j = upper == m_Lengths.begin() ? 0 : static_cast<std::size_t>(upper - m_Lengths.begin()) - 1;
    // At 100 percent no entry is beyond the distance, so j would be the last entry and j + 1 would
    // not exist.
    j = std::min(j, m_Lengths.size() - 2);
    const float span = m_Lengths[j + 1] - m_Lengths[j];
    const float fraction = span > 0.0f ? (distance - m_Lengths[j]) / span : 0.0f;
    const auto resolution = static_cast<std::size_t>(m_Resolution);
    const std::size_t segment = j / resolution;
    // At resolution 10, j = 13 with fraction 0.5 is segment 1 at t = (3 + 0.5) / 10 = 0.35.
    const float t = (static_cast<float>(j % resolution) + fraction) / static_cast<float>(resolution);
    return SegmentPoint(segment, std::min(t, 1.0f));
}

float BezierPath::SegmentEndPercentage(std::size_t segment) const noexcept {
    const float total = Length();
    if (total <= 0.0f || segment >= m_Segments.size()) {
        return 1.0f;
    }
    // The table entry at which this segment's last sample was stored, as a share of the whole
    // length.
    return m_Lengths[(segment + 1) * static_cast<std::size_t>(m_Resolution)] / total;
}

std::vector<Vec3> BezierPath::ControlPoints() const {
    std::vector<Vec3> points;
    points.reserve(m_Segments.size() * 4);
    for (const Segment& s : m_Segments) {
        // Neighbouring segments share a joint, so it appears twice in the result.
        points.insert(points.end(), {s.start, s.control1, s.control2, s.end});
    }
    return points;
}

} // namespace engine
