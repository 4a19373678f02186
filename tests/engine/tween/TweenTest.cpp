/*
 * Checks the life of a single tween from creation through delay, easing, loops and pauses to
 * completion or kill. Most tests start a tween on the fixture's transform or on a local variable,
 * let time pass with Run and compare the value with one worked out by hand. Handles are queried
 * after the end as well, since they may outlive their tween. Locals captured by reference must
 * live as long as the tween that uses them.
 */
#include "TweenFixture.h"

#include "core/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveReachesItsTargetThroughItsEaseAndCompletesOnce) {
    int completed = 0;
    const Tween linear = Tween::Move(transform, {8.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {4.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(linear.IsActive());
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {8.0f, 0.0f, 0.0f}, 0.0f)) << "the end value is exact";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(linear.IsActive());
    // Time goes on past the end to show that completion is not reported again.
    Run(0.5f);
    EXPECT_EQ(completed, 1);

    // The default ease is out-quad: three quarters of the way at half time.
    SceneObject& other = engine.CreateObject("Other");
    Tween::LocalMove(other.GetTransform(), {0.0f, 4.0f, 0.0f}, 1.0f);
    Run(0.5f);
    EXPECT_TRUE(Near(other.GetTransform().LocalPosition(), {0.0f, 3.0f, 0.0f}));
}

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrAddUp) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // A linear 0 -> 10 over 1 s.
    const Case cases[] = {
        {LoopType::Yoyo, 2, 0.5f, 5.0f},         {LoopType::Yoyo, 2, 1.0f, 10.0f},
        {LoopType::Yoyo, 2, 1.5f, 5.0f},         {LoopType::Yoyo, 2, 2.5f, 0.0f},
        {LoopType::Restart, 3, 1.5f, 5.0f},      {LoopType::Restart, 3, 3.5f, 10.0f},
        {LoopType::Incremental, 3, 1.5f, 15.0f}, {LoopType::Incremental, 3, 3.5f, 30.0f},
        {LoopType::Restart, -1, 7.25f, 2.5f},    {LoopType::Yoyo, -1, 7.25f, 7.5f},
    };
    // At 1.5 s the second pass is half done: yoyo is on its way back at 5, while incremental
    // started that pass from 10 and is at 15. At 7.25 s seven passes are complete, so the eighth
    // shows 2.5 when restarting and, running backwards, 7.5 for yoyo.
    for (const Case& c : cases) {
        float value = 0.0f;
        int steps = 0;
        int completes = 0;
        Tween tween = Tween::ToFloat([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        Run(c.at);
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at "
                                        << c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        // Endless tweens have a negative loop count and are never past their end.
        const bool pastTheEnd = c.loops > 0 && c.at >= static_cast<float>(c.loops);
        EXPECT_EQ(tween.IsActive(), !pastTheEnd);
        EXPECT_EQ(completes, pastTheEnd ? 1 : 0);
        // An unfinished tween has reported one step per whole second, so 7.25 s gives 7. A
        // finished one has reported each of its loops, the last included.
        EXPECT_EQ(steps, pastTheEnd ? c.loops : static_cast<int>(c.at));
        // The callbacks refer to this iteration's locals, so a tween still running must end before
        // they go out of scope.
        tween.Kill();
    }
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    float kept = 0.0f;
    float completedValue = 0.0f;
    std::vector<std::string> calls;
    Tween stopped = Tween::ToFloat([&] { return kept; }, [&](float v) { kept = v; }, 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { calls.push_back("stopped.complete"); })
                        .OnKill([&] { calls.push_back("stopped.kill"); });
    Tween finished = Tween::ToFloat([&] { return completedValue; }, [&](float v) { completedValue = v; }, 10.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .OnComplete([&] { calls.push_back("finished.complete"); })
                         .OnKill([&] { calls.push_back("finished.kill"); });
    Run(0.5f);
    stopped.Kill();
    // Completing first writes the end value and calls OnComplete before OnKill. The plain kill
    // above leaves the value at 5 and calls only OnKill.
    finished.Kill(true);
    EXPECT_NEAR(kept, 5.0f, 1e-4f);
    EXPECT_EQ(completedValue, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"stopped.kill", "finished.complete", "finished.kill"}));
    EXPECT_FALSE(stopped.IsActive());
    Run(0.5f);
    EXPECT_NEAR(kept, 5.0f, 1e-4f) << "a killed tween no longer moves";
    // The handle no longer leads to a running tween, so even a request to complete must not move
    // the value or call anything.
    stopped.Kill(true);
    EXPECT_EQ(calls.size(), 3u) << "killing twice does nothing";
}

TEST_F(TweenTest, KillAndIsTweeningFindTweensByTargetAndId) {
    SceneObject& other = engine.CreateObject("Other");
    Tween::Move(transform, {1.0f, 0.0f, 0.0f}, 1.0f);
    Tween::Scale(transform, 2.0f, 1.0f);
    Tween::Move(other.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f).SetId("flight");
    float value = 0.0f;
    // A value tween knows only its two functions. Setting a target lets it be found and killed
    // along with that object.
    Tween::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(other);
    EXPECT_TRUE(Tween::IsTweening(transform));
    EXPECT_TRUE(Tween::IsTweening(box)) << "a transform's tweens belong to its object";
    EXPECT_TRUE(Tween::IsTweeningById("flight"));
    Run(0.25f);
    // Counts the move and the scale. The position and scale checked below show that both were
    // completed, not merely stopped.
    EXPECT_EQ(Tween::Kill(transform, true), 2);
    EXPECT_FALSE(Tween::IsTweening(transform));
    EXPECT_TRUE(Near(transform.Position(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(transform.LocalScale(), Vec3(2.0f)));
    // Only the move carries this id, so the value tween on the same object goes on and is left for
    // the kill by target.
    EXPECT_EQ(Tween::KillById("flight"), 1);
    EXPECT_TRUE(Tween::IsTweening(other)) << "the value tween of the same target is still running";
    EXPECT_EQ(Tween::Kill(other), 1);
    EXPECT_FALSE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::KillById("nothing"), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    int calls = 0;
    const Tween move = Tween::Move(transform, {5.0f, 0.0f, 0.0f}, 1.0f)
                           .OnUpdate([&] { ++calls; })
                           .OnComplete([&] { ++calls; })
                           .OnKill([&] { ++calls; });
    Run(0.25f);
    engine.Destroy(box);
    engine.Step(FRAME); // the object goes at the end of this frame
    // Taken after the frame in which the object goes, since updates before its destruction may
    // rightly count.
    const int callsBefore = calls;
    // Runs well past the tween's 1 s, so a completion or kill call that came late would show up.
    Run(1.5f);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensGoOnAtTimeScaleZeroAndTheOthersStand) {
    float game = 0.0f;
    float real = 0.0f;
    float physics = 0.0f;
    Tween::ToFloat([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::ToFloat([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Real);
    Tween::ToFloat([&] { return physics; }, [&](float v) { physics = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::PhysicsStep);
    // Set before the first frame, so the game and physics tweens must still be at exactly 0 after
    // half a second.
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(physics, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    Time::SetTimeScale(1.0f);
    // The real-time tween kept its first 0.5 s and reaches 0.75, while the other two only begin to
    // advance now.
    Run(0.25f);
    EXPECT_NEAR(game, 0.25f, 1e-5f);
    EXPECT_NEAR(physics, 0.24f, 1e-4f) << "twelve physics steps of 1/50 s fit in 0.25 s";
    EXPECT_NEAR(real, 0.75f, 1e-5f);
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItStarts) {
    Tween::Move(transform, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(transform.Position().x, 0.0f);
    // Moved during the delay. The tween must start from 2, so halfway to 10 is 6. A start read at
    // creation would give 5.
    transform.SetPosition({2.0f, 0.0f, 0.0f});
    Run(0.25f);
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {6.0f, 0.0f, 0.0f})) << "halfway from where it was when it started";
    int called = 0;
    // Due after 0.25 s, which is two frames: the first must not call it and the second must.
    Tween::DelayedCall(0.25f, [&] { ++called; });
    Run(0.125f);
    EXPECT_EQ(called, 0);
    Run(0.125f);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, PausedTweensHoldAndPlayOn) {
    float value = 0.0f;
    Tween tween = Tween::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    tween.Pause();
    // A paused tween is still alive, so active and playing are separate questions.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Run(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    tween.Play();
    // The 0.5 s spent paused must not count: only 0.25 s before and 0.25 s after have run, which
    // gives 0.5.
    Run(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RotationsTakeTheShortestWayOrTurnBeyond360) {
    transform.SetEulerAngles({0.0f, 350.0f, 0.0f});
    Tween::Rotate(transform, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 the short way is 20 degrees through 0, so the halfway point is 0. The long
    // way would be at 180.
    Run(0.5f);
    EXPECT_TRUE(SameRotation(transform.Rotation(), QuatFromEuler({0.0f, 0.0f, 0.0f})))
        << "through 0°, not the long way round";
    Run(0.5f);
    EXPECT_TRUE(SameRotation(transform.Rotation(), QuatFromEuler({0.0f, 10.0f, 0.0f})));

    // An endless propeller: one whole turn about its own X axis per second.
    SceneObject& propeller = engine.CreateObject("Propeller");
    Transform& spin = propeller.GetTransform();
    // As an orientation 360 degrees equals 0, so a tween taking the shortest way would not turn at
    // all. In this mode the angle itself is tweened, and 0.25 s gives 90.
    Tween::LocalRotate(spin, {360.0f, 0.0f, 0.0f}, 1.0f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Run(0.25f);
    EXPECT_TRUE(SameRotation(spin.LocalRotation(), QuatFromEuler({90.0f, 0.0f, 0.0f})));
    Run(0.5f);
    EXPECT_TRUE(SameRotation(spin.LocalRotation(), QuatFromEuler({270.0f, 0.0f, 0.0f})));
    // Brings the total to 2 s, two whole turns, where the orientation matches the start again
    // while the tween goes on.
    Run(1.25f);
    EXPECT_TRUE(SameRotation(spin.LocalRotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Tween::IsTweening(spin));
}

TEST_F(TweenTest, AxisMovesOfOneObjectRunSideBySide) {
    transform.SetPosition({0.0f, 10.0f, 7.0f});
    Tween::MoveY(transform, 0.0f, 1.0f).SetEase(Ease::InQuad);
    Tween::MoveX(transform, 4.0f, 1.0f).SetEase(Ease::Linear);
    // Each move must write only its own axis, or the one updated last would undo the other. Y has
    // fallen by a quarter of 10 to 7.5 under in-quad, X is halfway at 2, and Z keeps its 7.
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {2.0f, 7.5f, 7.0f}));
    Run(0.5f);
    EXPECT_TRUE(Near(transform.Position(), {4.0f, 0.0f, 7.0f}));
    Tween::MoveY(transform, -3.0f, 1.0f).SetRelative();
    Run(1.0f);
    EXPECT_TRUE(Near(transform.Position(), {4.0f, -3.0f, 7.0f}));
}

TEST_F(TweenTest, ValueTweensDriveColoursAlphaAndVectors) {
    Vec4 color{1.0f, 0.0f, 0.0f, 1.0f};
    Tween::ToColor([&] { return color; }, [&](const Vec4& c) { color = c; }, {0.0f, 0.0f, 1.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Real);
    Run(0.5f);
    EXPECT_NEAR(color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f);
    // The colour tween is only half done, so it is ended before the next part begins.
    Tween::KillAll();

    // Alpha alone: a colour change made meanwhile stays.
    Vec4 text{0.2f, 0.4f, 0.6f, 1.0f};
    Tween::ToAlpha([&] { return text; }, [&](const Vec4& c) { text = c; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    // Changed between two updates. The tween must read the current colour each time and replace
    // only its alpha, or the red set here would be lost.
    text.r = 0.9f;
    Run(0.25f);
    EXPECT_EQ(text, Vec4(0.9f, 0.4f, 0.6f, 0.0f));

    Vec2 anchored{0.0f, 918.0f};
    Tween::ToVector2([&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, {0.0f, -22.0f}, 1.0f)
        .SetUpdate(UpdateType::Real);
    // Stops game time, which this tween does not follow. TearDown restores the scale.
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(anchored, Vec2(0.0f, -22.0f));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTweensRun) {
    float a = 0.0f;
    float b = 0.0f;
    // An empty handle for now. It is declared out here so that the callback can fill it and the
    // test can query it afterwards.
    Tween follower;
    // Lasts 10 s, so within this test only the kill can end it.
    Tween victim = Tween::ToFloat([&] { return b; }, [&](float v) { b = v; }, 100.0f, 10.0f);
    Tween::ToFloat([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f)
        .OnUpdate([&] { victim.Kill(); })
        .OnComplete([&] {
            // Many new tweens at once make the pool grow while callbacks run.
            for (int i = 0; i < 64; ++i) {
                Tween::DelayedCall(1.0f, [] {});
            }
            // Created within the completion callback of the tween that drove the same variable. It
            // takes the value from 1 back to 0 over the following two frames.
            follower = Tween::ToFloat([&] { return a; }, [&](float v) { a = v; }, 0.0f, 0.25f).SetEase(Ease::Linear);
        });
    Run(0.25f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_TRUE(follower.IsActive());
    EXPECT_FALSE(victim.IsActive());
    Run(0.25f);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(TweenTest, BadSettingsAreReportedAndReplacedBySafeOnes) {
    // Must exist before the tween is built, because both settings are reported while the chain
    // below runs, not on the first update.
    bulwark::test::LogCapture log;
    float value = 0.0f;
    Tween tween = Tween::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, -2.0f).SetDelay(-1.0f);
    EXPECT_EQ(log.Count("duration -2"), 1u);
    EXPECT_EQ(log.Count("delay -1"), 1u);
    // A single frame is enough to reach 1, so neither the duration nor the delay may hold the
    // tween back.
    Run(0.125f);
    EXPECT_EQ(value, 1.0f) << "a zero-length tween ends on its first update";
    EXPECT_FALSE(tween.IsActive());
    // Calls on a handle that no longer resolves do nothing.
    tween.SetEase(Ease::InBack).Pause();
    tween.Kill(true);
    // A default-made handle refers to no tween and can still be asked.
    EXPECT_FALSE(Tween().IsActive());
}

} // namespace
} // namespace engine::test
