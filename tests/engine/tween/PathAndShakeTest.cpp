/*
 * Checks path geometry on its own, then objects moved along paths, then shakes. The geometry test
 * builds each path type directly and samples it. The path tween tests step the fixture's engine
 * and compare the object with a path built separately or with its known start. The shake tests
 * look at the offsets from the resting pose frame by frame, and at the exact return to it.
 */
#include "TweenFixture.h"

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

const Vec3 START{0.0f, 0.0f, 0.0f};
const std::vector<Vec3> WAYPOINTS{{10.0f, 0.0f, 0.0f}, {10.0f, 5.0f, 10.0f}, {0.0f, 2.0f, 12.0f}};

// Tests against the axis-aligned box around the points. A Bezier curve lies within the convex hull
// of its control points, and the box contains that hull, so a curve outside the box is surely
// wrong. The slack of 1e-3 absorbs float rounding. The list must not be empty, as front() is read
// first.
bool InsideBoxOf(const std::vector<Vec3>& points, const Vec3& p) {
    Vec3 low = points.front();
    Vec3 high = points.front();
    for (const Vec3& point : points) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return glm::all(glm::greaterThanEqual(p, low - Vec3(1e-3f))) && glm::all(glm::lessThanEqual(p, high + Vec3(1e-3f)));
}

TEST(BezierPathTest, PathsPassThroughTheirWaypointsAndStayInsideTheirControlPoints) {
    // Triplets (end, control 1, control 2) for the cubic form.
    const std::vector<Vec3> triplets{{10.0f, 0.0f, 0.0f},  {3.0f, -4.0f, 0.0f}, {8.0f, -2.0f, 0.0f},
                                     {10.0f, 5.0f, 10.0f}, {14.0f, 1.0f, 3.0f}, {12.0f, 6.0f, 8.0f}};
    struct Case {
        PathType type;
        bool closed;
        const std::vector<Vec3>* points;
        std::vector<Vec3> passes; // segment ends, in order
    };
    const Case cases[] = {
        {PathType::Linear, false, &WAYPOINTS, WAYPOINTS},
        {PathType::CatmullRom, false, &WAYPOINTS, WAYPOINTS},
        {PathType::CatmullRom, true, &WAYPOINTS, {WAYPOINTS[0], WAYPOINTS[1], WAYPOINTS[2], START}},
        {PathType::CubicBezier, false, &triplets, {triplets[0], triplets[3]}},
        {PathType::CubicBezier, true, &triplets, {triplets[0], triplets[3], START}},
    };
    // The start is not part of the point list, so three waypoints make three open segments, and
    // closing the path adds a fourth back to START. In the cubic form six points make two
    // segments, whose ends are at indices 0 and 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << (c.closed ? " closed" : " open"));
        const BezierPath path = BezierPath::Build(START, *c.points, c.type, c.closed);
        // This has to stop the test on a mismatch, because the loop below uses the index for both
        // the path's segments and the expected points.
        ASSERT_EQ(path.SegmentCount(), c.passes.size());
        EXPECT_TRUE(Near(path.PointAt(0.0f), START));
        for (std::size_t i = 0; i < c.passes.size(); ++i) {
            EXPECT_TRUE(Near(path.PointAt(path.SegmentEndPercentage(i)), c.passes[i], 1e-3f)) << "segment " << i;
        }
        const std::vector<Vec3> controls = path.ControlPoints();
        float previousDistance = 0.0f;
        for (int i = 0; i <= 200; ++i) {
            const Vec3 p = path.PointAt(static_cast<float>(i) / 200.0f);
            EXPECT_TRUE(InsideBoxOf(controls, p)) << "sample " << i;
            if (i > 0) {
                // Constant speed: neighbouring samples are about equally far apart.
                const float distance = glm::distance(p, path.PointAt(static_cast<float>(i - 1) / 200.0f));
                // The 200 gaps share the path's length. The wide tolerance of half a gap is there
                // because a straight line between samples cuts corners and so comes out shorter
                // than the path between them.
                EXPECT_NEAR(distance, path.Length() / 200.0f, path.Length() / 200.0f * 0.5f) << "sample " << i;
                previousDistance = distance;
            }
        }
        // Guards against a path that stands still at its end, where the last gap would be 0.
        EXPECT_GT(previousDistance, 0.0f);
    }
}

using PathTweenTest = TweenFixture;

TEST_F(PathTweenTest, AnObjectFollowsItsPathFacingAheadAndEndsAtTheLastWaypoint) {
    PathOptions options;
    options.lookAhead = 0.05f;
    // With a linear ease, the share of time is the share of the path: 1 s of 2 s is 0.5. The
    // look-ahead of 0.05 then aims at 0.55, which is the direction compared below.
    Tween::Path(transform, WAYPOINTS, 2.0f, options).SetEase(Ease::Linear);
    const BezierPath reference = BezierPath::Build(START, WAYPOINTS, PathType::CatmullRom, false);
    Run(1.0f);
    EXPECT_TRUE(Near(transform.Position(), reference.PointAt(0.5f), 1e-3f));
    const Vec3 ahead = glm::normalize(reference.PointAt(0.55f) - reference.PointAt(0.5f));
    EXPECT_GT(glm::dot(transform.Forward(), ahead), 0.999f);
    Run(1.0f);
    EXPECT_TRUE(Near(transform.Position(), WAYPOINTS.back(), 1e-4f));
    EXPECT_FALSE(Tween::IsTweening(transform));
}

TEST_F(PathTweenTest, AClosedPathLoopsForeverThroughItsStart) {
    transform.SetPosition({0.0f, 1.0f, 0.0f});
    PathOptions options;
    options.closed = true;
    options.lookAhead = 0.05f;
    Tween::Path(transform, {{5.0f, 1.0f, 0.0f}, {5.0f, 1.0f, 5.0f}}, 1.0f, options)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // Three whole loops of 1 s bring the object back to the position it had when the path began,
    // which is not one of the waypoints. With endless loops the tween must still be running.
    Run(3.0f);
    EXPECT_TRUE(Near(transform.Position(), {0.0f, 1.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(Tween::IsTweening(transform));
}

using ShakeTest = TweenFixture;

TEST_F(ShakeTest, APositionShakeStaysWithinItsStrengthFadesAndEndsWhereItBegan) {
    const Vec3 origin{3.0f, 1.0f, -2.0f};
    transform.SetLocalPosition(origin);
    const Vec3 strength{1.0f, 2.0f, 0.0f};
    Tween::ShakePosition(transform, 1.0f, strength, 20, 90.0f, true);
    float early = 0.0f;
    float late = 0.0f;
    // 1/64 is exact in binary, so 64 frames add up to exactly 1 s and the last one lands on the
    // end of the shake.
    const float frame = 1.0f / 64.0f;
    for (int i = 1; i <= 64; ++i) {
        engine.Step(frame);
        const Vec3 offset = transform.LocalPosition() - origin;
        ASSERT_LE(std::abs(offset.x), strength.x + 1e-5f) << "frame " << i;
        ASSERT_LE(std::abs(offset.y), strength.y + 1e-5f) << "frame " << i;
        ASSERT_EQ(offset.z, 0.0f) << "an axis of strength 0 does not move";
        // Frames 1 to 16 are the first quarter and 49 to 64 the last. The middle half is ignored
        // so that the fading shows clearly.
        if (i <= 16) {
            early = std::max(early, glm::length(offset));
        } else if (i > 48) {
            late = std::max(late, glm::length(offset));
        }
    }
    EXPECT_GT(early, 0.5f) << "it does shake";
    EXPECT_LT(late, early * 0.5f) << "the last quarter shakes far less than the first";
    // Compared without tolerance: the end must restore the stored origin, since summing up offsets
    // would leave rounding errors.
    EXPECT_EQ(transform.LocalPosition(), origin);
}

TEST_F(ShakeTest, ARotationShakeReturnsToTheOriginalRotationAndASeedRepeatsIt) {
    auto shakeOnce = [&](std::uint64_t seed) {
        // Seeding before the tween is created makes both its random draws and their order
        // repeatable from one call to the next.
        Random::SetSeed(seed);
        transform.SetLocalRotation(QuatFromEuler({10.0f, 20.0f, 0.0f}));
        Tween::ShakeRotation(transform, 0.5f, 8.0f, 10, 90.0f, true).SetEase(Ease::InOutSine);
        std::vector<Quat> seen;
        for (int i = 0; i < 8; ++i) {
            engine.Step(1.0f / 16.0f);
            seen.push_back(transform.LocalRotation());
            const float angle = glm::degrees(glm::angle(glm::inverse(QuatFromEuler({10.0f, 20.0f, 0.0f})) *
                                                        transform.LocalRotation()));
            // Each of three axes may turn by up to 8 degrees, which bounds the combined turn by
            // about 8 * sqrt(3) = 13.86. The angle of a quaternion can be reported as the long way
            // round, so 360 minus the angle is considered too.
            EXPECT_LE(std::min(angle, 360.0f - angle), 8.0f * std::sqrt(3.0f) + 1e-3f);
        }
        EXPECT_TRUE(SameRotation(transform.LocalRotation(), QuatFromEuler({10.0f, 20.0f, 0.0f})));
        return seen;
    };
    const std::vector<Quat> first = shakeOnce(42);
    // Exact equality of all eight recorded rotations, not just of the end pose, which is the same
    // for every seed.
    EXPECT_EQ(shakeOnce(42), first);
    EXPECT_NE(shakeOnce(43), first);
}

} // namespace
} // namespace engine::test
