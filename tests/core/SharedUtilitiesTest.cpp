/*
 * Checks the small helpers the game code shares: interface handles, tablet and curve maths, ray
 * distortion, shuffles, layer masks, tuples and timed calls. Most are pure functions called with
 * values worked out by hand. The handle and timer tests need a live engine, because destruction
 * and game time advance only with its steps.
 */
#include "core/ArrayExtensionMethods.h"
#include "core/ConstantValues.h"
#include "core/Deactivator.h"
#include "core/InterfaceHandle.h"
#include "core/Layers.h"
#include "core/MathExtensionMethods.h"
#include "core/MathUtils.h"
#include "core/RoutineExtensions.h"
#include "core/TupleExtensionMethods.h"
#include "core/events/InputEvents.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

namespace bulwark {
namespace {

// A ray type of the test's own, which Distort accepts as a template. It points along z with length
// 1, so the sideways offsets can be read off x and y.
struct TestRay {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
};

// Not a component itself, so the handle has to follow the life of the component behind the
// interface.
class Answer {
public:
    virtual ~Answer() = default;
    [[nodiscard]] virtual int Value() const = 0;
};

class AnswerComponent final : public engine::Component, public Answer {
public:
    [[nodiscard]] int Value() const override { return 42; }
};

TEST(SharedUtilitiesTest, AnInterfaceHandleSeesItsComponentUntilTheComponentIsDestroyed) {
    engine::Engine engine;
    InterfaceHandle<Answer> handle;
    EXPECT_EQ(handle.Get(), nullptr);
    engine::SceneObject& object = engine.CreateObject("Answer");
    AnswerComponent& component = object.AddComponent<AnswerComponent>();
    handle = &component;
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle.Get(), static_cast<Answer*>(&component));
    EXPECT_EQ(handle->Value(), 42);
    engine.Destroy(object);
    // The handle does not keep its component alive: once the step has carried out the destruction,
    // it reads as null.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(SharedUtilitiesTest, TabletDetectionAtTheThreshold) {
    // 2400/1080 is about 2.22, a phone; 2048/1536 is about 1.33, a tablet. The threshold itself
    // does not count as a tablet.
    EXPECT_FALSE(MathUtils::IsForTablet(2400.0f / 1080.0f));
    EXPECT_TRUE(MathUtils::IsForTablet(2048.0f / 1536.0f));
    EXPECT_FALSE(MathUtils::IsForTablet(MathUtils::TABLET_ASPECT_THRESHOLD));
    // The flag is the answer for a screen that is not a tablet, as at the threshold: true
    // disables, false does not. For a tablet ratio such as 1.33, false disables.
    EXPECT_TRUE(MathUtils::ShouldDisable(true, MathUtils::TABLET_ASPECT_THRESHOLD));
    EXPECT_FALSE(MathUtils::ShouldDisable(false, MathUtils::TABLET_ASPECT_THRESHOLD));
    EXPECT_TRUE(MathUtils::ShouldDisable(false, 1.33f));
}

TEST(SharedUtilitiesTest, BezierLengthOfAStraightCurveIsTheSegmentAndOfABentOneLonger) {
    const glm::vec3 start(0.0f), end(10.0f, 0.0f, 0.0f);
    // The control points lie on the segment in order, so the curve never turns back and is exactly
    // 10 long.
    EXPECT_NEAR(MathUtils::GetBezierCurveLength(start, end, {3.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}), 10.0f, 1e-4f);
    // With both control points 5 up, the middle of the curve is at (5, 3.75). The two chords
    // through it are 6.25 each, so the length is at least 12.5.
    EXPECT_GT(MathUtils::GetBezierCurveLength(start, end, {3.0f, 5.0f, 0.0f}, {7.0f, 5.0f, 0.0f}), 10.5f);
    EXPECT_EQ(MathUtils::GetPositionOnBezier(start, end, {3.0f, 5.0f, 0.0f}, {7.0f, 5.0f, 0.0f}, 1.0f), end);
    EXPECT_EQ(MathUtils::GetPositionOnLine(start, end, 0.25f), glm::vec3(2.5f, 0.0f, 0.0f));
}

TEST(SharedUtilitiesTest, DistortTurnsTheDirectionByAtMostAThirdOfTheAmount) {
    // A fixed seed makes the 500 draws the same in each run.
    engine::Random::SetSeed(7);
    bool reachedLimit = false;
    for (int i = 0; i < 500; ++i) {
        TestRay ray;
        const TestRay distorted = Distort(ray, 0.3f);
        // Undo the normalisation: scale so that z is 1 again, leaving dx and dy.
        const glm::vec3 raw = distorted.Direction / distorted.Direction.z;
        EXPECT_LE(std::abs(raw.x), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(raw.y), 0.1f + 1e-5f);
        // Offsets spread evenly over -0.1 to 0.1 would come this close to an end only about once
        // in 10,000 draws, so the check relies on the end values being drawn themselves.
        reachedLimit = reachedLimit || std::abs(std::abs(raw.x) - 0.1f) < 1e-5f;
    }
    EXPECT_TRUE(reachedLimit);
    TestRay straight;
    EXPECT_EQ(Distort(straight, 0.0f).Direction, straight.Direction);
}

TEST(SharedUtilitiesTest, ShufflesSwapsAndGenerators) {
    std::array<int, 1> one{42};
    Shuffle(std::span<int>(one));
    EXPECT_EQ(one[0], 42);

    std::array<int, 6> values{};
    GenerateUntil(values, 6);
    EXPECT_EQ(values, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    engine::RandomStream stream(3);
    Shuffle(std::span<int>(values), stream);
    // Sorting a copy shows that the shuffle kept each value once, without depending on the order
    // the seed gives.
    std::array<int, 6> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(SwapIndices(std::span<int>(sorted), 0, 5), 0);
    EXPECT_EQ(sorted[0], 5);
}

TEST(SharedUtilitiesTest, LayerMasksAndConstantLists) {
    // Each set bit is one layer, so the bullet mask covers ten of them.
    EXPECT_EQ(std::popcount(Layers::BULLET_COLLISION_LAYER), 10);
    EXPECT_EQ(Layers::BULLET_COLLISION_LAYER & Layers::ZOMBIE_CHARACTER_LAYER, 0u);
    EXPECT_NE(Layers::BULLET_COLLISION_LAYER & Layers::BOSS_LAYER, 0u);
    EXPECT_EQ(GetConstantValues<InputEvents>().size(), 3u);
    EXPECT_EQ(GetConstantValues<InputEvents>()[0], "FIRE_COMMAND_CONCRETE");
    // Each element is clamped by itself: 5 falls to 1, -5 rises to 0 and 0.5 stays.
    const auto clamped = ClampThreeElementTuple({5.0f, -5.0f, 0.5f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(clamped, (FloatTriple{1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(Substract({3.0f, 2.0f, 1.0f}, {1.0f, 1.0f, 1.0f}), (FloatTriple{2.0f, 1.0f, 0.0f}));
}

TEST(SharedUtilitiesTest, WaitAndPerformAndDeactivatorUseGameTime) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Timed");
    auto& deactivator = object.AddComponent<Deactivator>();
    deactivator.m_Timer = 0.5f;
    // The component was already enabled when it was added, before the timer was set, so the object
    // is switched off and on.
    object.SetActive(false);
    object.SetActive(true); // schedules with the timer set above
    int calls = 0;
    auto& owner = engine.CreateObject("Owner");
    (void)WaitAndPerform(owner.AddComponent<Deactivator>(), 0.25f, [&] { ++calls; });
    // 12 frames are 0.2 s, before both times. After 22 frames, about 0.37 s, the 0.25 s call has
    // run, and after 34, about 0.57 s, the 0.5 s timer has too.
    for (int i = 0; i < 12; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(object.ActiveSelf());
    for (int i = 0; i < 10; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(object.ActiveSelf());
    for (int i = 0; i < 12; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(object.ActiveSelf());
}

} // namespace
} // namespace bulwark
