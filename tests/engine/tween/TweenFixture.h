/*
 * Gives tween tests an engine with one box and a way to let time pass in fixed frames, plus
 * comparisons for positions and rotations that print both values on failure. Random numbers are
 * seeded before each test and the time scale is put back after it, because both are static state
 * that outlives the fixture's engine.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {

// An engine with one object to tween, stepped in frames of exactly representable length so that
// "after 0.5 s" lands on a frame boundary.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.125f;

    void SetUp() override { Random::SetSeed(7); }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Rounds to whole frames, so times should be multiples of the frame: 0.5 s is 4 frames, but
    // 0.3 s would become 2 frames, or 0.25 s.
    void Run(float seconds, float frame = FRAME) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            engine.Step(frame);
        }
    }

    Engine engine;
    // Members are initialised in the order declared, so engine must come before box, and box
    // before transform.
    SceneObject& box = engine.CreateObject("Box");
    Transform& transform = box.GetTransform();
};

inline ::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    // Each axis is compared on its own. A tolerance of 0 demands equality, and a NaN fails since
    // it compares false.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same orientation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected, float tolerance = 1e-4f) {
    // The dot product is the cosine of half the angle between the rotations. The default tolerance
    // of 1e-4 thus accepts a difference of about 1.6 degrees.
    if (1.0f - std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    const Vec3 a = EulerFromQuat(actual);
    const Vec3 e = EulerFromQuat(expected);
    return ::testing::AssertionFailure() << "Euler (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x
                                         << ", " << e.y << ", " << e.z << ")";
}

} // namespace engine::test
