/*
 * Checks the easing curves as plain functions of a time from 0 to 1. One test runs through
 * ALL_EASES for the rules shared by the whole list, one compares chosen points with values worked
 * out from the formulas, and one samples the curves that go beyond 1 on their way.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    std::set<std::string> names;
    for (const Ease ease : ALL_EASES) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_NEAR(EvaluateEase(ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(ease, 1.5f), 1.0f, 1e-6f);
        names.insert(std::string(EaseName(ease)));
    }
    // The set drops duplicates, so two eases with the same name would make it smaller than the
    // list.
    EXPECT_EQ(names.size(), ALL_EASES.size()) << "every ease has its own name";
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},     {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. InBounce mirrors OutBounce: 1 - 0.765625 =
    // 0.234375. OutBounce first touches 1 at 1 / 2.75.
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, BackAndElasticOvershootAndFollowTheirShape) {
    float highestBack = 0.0f;
    float highestElastic = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highestBack = std::max(highestBack, EvaluateEase(Ease::OutBack, t));
        highestElastic = std::max(highestElastic, EvaluateEase(Ease::OutElastic, t));
    }
    EXPECT_GT(highestBack, 1.05f);
    EXPECT_GT(highestElastic, 1.2f);
    EaseParams gentle;
    gentle.overshoot = 0.5f;
    // With overshoot s and u = t - 1, the curve is 1 + (s + 1)u^3 + s*u^2. At 0.7 an overshoot of
    // 0.5 gives about 1.0045, while the default, about 1.70158, gives about 1.080.
    EXPECT_LT(EvaluateEase(Ease::OutBack, 0.7f, gentle), EvaluateEase(Ease::OutBack, 0.7f));
}

} // namespace
} // namespace engine
