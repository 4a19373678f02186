/*
 * Builds clips key by key and samples them at chosen times, checking interpolation, clamping
 * outside the keys, and the order of keys and events.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Keys go in latest first, so sampling only works if the track sorts them. Smooth at 0.5 s of 2 s
// has t = 0.25 and weight 3t² - 2t³ = 0.15625, which times 4 gives 0.625.
TEST(AnimationClipTest, KeysInterpolateLinearlySmoothlyOrInSteps) {
    AnimationClip clip("Wave", 2.0f);
    AnimationTrack& track = clip.Track("Arm");
    track.AddPositionKey(2.0f, {4.0f, 0.0f, 0.0f}).AddPositionKey(0.0f, {0.0f, 0.0f, 0.0f});
    struct Case {
        KeyInterpolation interpolation;
        float time;
        float expected;
    };
    const Case cases[] = {
        {KeyInterpolation::Linear, 0.5f, 1.0f}, {KeyInterpolation::Smooth, 0.5f, 0.625f},
        {KeyInterpolation::Smooth, 1.0f, 2.0f}, {KeyInterpolation::Step, 1.9f, 0.0f},
        {KeyInterpolation::Linear, -1.0f, 0.0f}, {KeyInterpolation::Linear, 5.0f, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AnimationClip::Sample(track.positionKeys, c.time, c.interpolation).x, c.expected, 1e-5f)
            << "interpolation " << static_cast<int>(c.interpolation) << " at " << c.time;
    }
    EXPECT_EQ(&clip.Track("Arm"), &track) << "one track per part";
}

// From 350 to 10 degrees the short way passes 0, so the middle is the identity; the long way would
// give 180. The absolute value is needed because q and -q are the same rotation.
TEST(AnimationClipTest, RotationsTakeTheShortArcAndEventsStayInOrder) {
    AnimationClip clip("Turn", 1.0f);
    AnimationTrack& track = clip.Track("");
    track.AddRotationKey(0.0f, Vec3(0.0f, 350.0f, 0.0f)).AddRotationKey(1.0f, Vec3(0.0f, 10.0f, 0.0f));
    const Quat middle = AnimationClip::Sample(track.rotationKeys, 0.5f, KeyInterpolation::Linear);
    EXPECT_NEAR(std::abs(glm::dot(middle, Quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-5f);
    clip.AddEvent(0.8f, "B");
    clip.AddEvent(0.2f, "A");
    clip.AddEvent(1.5f, "C");
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].name, "A");
    EXPECT_EQ(clip.Events()[2].normalizedTime, 1.0f) << "clamped into the clip";
}

} // namespace
} // namespace engine
