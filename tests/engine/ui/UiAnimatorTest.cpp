/*
 * Checks the animator that scales and fades a window when a named trigger is set. Animations
 * advance as the engine is stepped, and they must do so with the global time scale at 0. A test
 * sets a trigger, steps frames until the animator stops playing, and compares scale, alpha and the
 * names collected in `finished`. Alpha lives in a canvas group that may not exist yet, so the
 * helpers treat its absence as a state of its own.
 */
#include "UiFixture.h"

#include "core/LogCapture.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine::test {
namespace {

/// A window under a canvas, with an animator, in a game whose time scale is 0 (a paused game's menu).
class UiAnimatorTest : public UiFixture {
protected:
    UiAnimatorTest() {
        Time::SetTimeScale(0.0f);
        SceneObject& canvas = MakeCanvas("Canvas");
        window = &MakeElement(canvas, "Window", {100, 100, 400, 300});
        animator = &window->AddComponent<UiAnimator>();
        (void)animator->OnFinished().AddListener(
            [this](const std::string& name) { finished.push_back(name); });
        engine.Step(FRAME);
    }
    // The time scale is static, so without this reset it would stay 0 for tests that run later in
    // the same process.
    ~UiAnimatorTest() override { Time::SetTimeScale(1.0f); }

    float Scale() const { return window->GetTransform().LocalScale().x; }
    // An empty result means that the window has no canvas group, which tests must be able to tell
    // from an alpha of 0.
    std::optional<float> Alpha() const {
        const CanvasGroup* group = window->GetComponent<CanvasGroup>();
        return group ? std::optional<float>(group->Alpha()) : std::nullopt;
    }
    void SetState(float scale, float alpha) {
        window->GetTransform().SetLocalScale({scale, scale, 1.0f});
        CanvasGroup* group = window->GetComponent<CanvasGroup>();
        (group ? *group : window->AddComponent<CanvasGroup>()).SetAlpha(alpha);
    }
    /// Steps frames until the animation ends (at most `limit`); returns how many it took.
    int RunToEnd(int limit = 120) {
        int frames = 0;
        // The limit keeps an animation that does not end from hanging the run; callers then notice
        // it by the frame count or the state reached.
        while (animator->IsPlaying() && frames < limit) {
            engine.Step(FRAME);
            ++frames;
        }
        return frames;
    }

    SceneObject* window = nullptr;
    UiAnimator* animator = nullptr;
    std::vector<std::string> finished;
};

TEST_F(UiAnimatorTest, BuiltInAnimationsPlayAtTimeScaleZeroAndEndExactlyAtTheirTargets) {
    struct Case {
        const char* trigger;
        float scaleBefore;
        float alphaBefore;
        float firstScale; // shown as soon as the trigger is set
        float firstAlpha;
        float endScale;
        float endAlpha;
    };
    // OpenWindow brings its own start values, 0.85 and 0, whatever the window looked like before.
    // The others start from the current state: Expand begins at the 0.3 set beforehand, FadeIn at
    // 0.25.
    const Case cases[] = {
        {"OpenWindow", 1.0f, 1.0f, 0.85f, 0.0f, 1.0f, 1.0f},
        {"CloseWindow", 1.0f, 1.0f, 1.0f, 1.0f, 0.85f, 0.0f},
        {"Expand", 0.3f, 1.0f, 0.3f, 1.0f, 1.0f, 1.0f},
        {"Shrink", 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {"FadeIn", 1.0f, 0.25f, 1.0f, 0.25f, 1.0f, 1.0f},
        {"FadeOut", 1.0f, 0.75f, 1.0f, 0.75f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        SetState(c.scaleBefore, c.alphaBefore);
        finished.clear();
        animator->SetTrigger(c.trigger);
        EXPECT_EQ(animator->Playing(), c.trigger);
        EXPECT_FLOAT_EQ(Scale(), c.firstScale);
        // -1 is not a possible alpha, so a missing canvas group fails the comparison.
        EXPECT_FLOAT_EQ(Alpha().value_or(-1.0f), c.firstAlpha);

        engine.Step(FRAME);
        EXPECT_TRUE(animator->IsPlaying());
        // One of the two is enough, because a fade leaves the scale alone and Expand and Shrink
        // leave the alpha alone.
        EXPECT_TRUE(Scale() != c.firstScale || Alpha() != c.firstAlpha)
            << "it moves with the time scale at 0";

        const int frames = RunToEnd();
        // One frame was already stepped above, so the whole animation takes 11 to 17 frames.
        EXPECT_GE(frames, 10) << "a short animation of about a fifth of a second";
        EXPECT_LE(frames, 16);
        // Exact equality is intended: the last frame must land on the target itself, without a
        // rounding remainder from the ease.
        EXPECT_EQ(Scale(), c.endScale);
        EXPECT_EQ(Alpha().value_or(-1.0f), c.endAlpha);
        EXPECT_EQ(finished, std::vector<std::string>{c.trigger});
        EXPECT_TRUE(animator->Playing().empty());
    }
}

TEST_F(UiAnimatorTest, OpeningPopsPastFullSizeAndAddsTheCanvasGroupItFades) {
    ASSERT_FALSE(Alpha().has_value());
    animator->SetTrigger(UiAnimator::OPEN_WINDOW);
    ASSERT_TRUE(Alpha().has_value()) << "the alpha belongs to a canvas group, added when missing";
    float largest = 0.0f;
    while (animator->IsPlaying()) {
        engine.Step(FRAME);
        // The overshoot happens on the way and is gone at the end, so the largest scale has to be
        // tracked frame by frame.
        largest = std::max(largest, Scale());
    }
    EXPECT_GT(largest, 1.0f) << "the out-back ease overshoots a little";
    EXPECT_LT(largest, 1.05f);
}

TEST_F(UiAnimatorTest, ANewTriggerReplacesTheRunningOneFromWhereItIs) {
    animator->SetTrigger(UiAnimator::OPEN_WINDOW);
    engine.Step(FRAME);
    engine.Step(FRAME);
    const float scale = Scale();
    const float alpha = Alpha().value();
    // Confirms that two frames leave the opening midway; at either end the checks for a jump below
    // would prove little.
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);

    animator->SetTrigger(UiAnimator::CLOSE_WINDOW);
    EXPECT_EQ(Scale(), scale) << "no jump to the close animation's start values";
    EXPECT_EQ(Alpha().value(), alpha);
    engine.Step(FRAME);
    EXPECT_LT(Alpha().value(), alpha) << "it heads for the new target at once";

    RunToEnd();
    EXPECT_EQ(Scale(), 0.85f);
    EXPECT_EQ(Alpha().value(), 0.0f);
    EXPECT_EQ(finished, std::vector<std::string>{"CloseWindow"}) << "the replaced animation did not finish";
}

TEST_F(UiAnimatorTest, AWindowHidesItselfWhenCloseWindowFinishesAndListenersMayChain) {
    (void)animator->OnFinished().AddListener([this](const std::string& name) {
        if (name == UiAnimator::CLOSE_WINDOW) {
            window->SetActive(false);
        } else if (name == UiAnimator::FADE_OUT) {
            animator->SetTrigger(UiAnimator::FADE_IN);
        }
    });
    animator->SetTrigger(UiAnimator::CLOSE_WINDOW);
    RunToEnd();
    EXPECT_FALSE(window->ActiveSelf());

    window->SetActive(true);
    // The closed window already has alpha 0, so this fade runs from 0 to 0. It still plays and
    // finishes, which the chain depends on.
    animator->SetTrigger(UiAnimator::FADE_OUT);
    while (finished.size() < 2) {
        engine.Step(FRAME);
    }
    // The listener set FadeIn from inside the FadeOut notification, so the new animation is
    // current but has not moved the alpha yet.
    EXPECT_EQ(Alpha().value(), 0.0f);
    EXPECT_EQ(animator->Playing(), "FadeIn") << "a finished listener may start the next animation";
    RunToEnd();
    EXPECT_EQ(Alpha().value(), 1.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"CloseWindow", "FadeOut", "FadeIn"}));
}

TEST_F(UiAnimatorTest, ScreensAddAndReplaceAnimationsAndBadValuesAreReported) {
    UiAnimation pulse;
    pulse.Duration = 0.5f;
    pulse.ToScale = 1.25f;
    pulse.Ease = Ease::Linear;
    animator->SetAnimation("Pulse", pulse);
    // Editing a copy of the built-in animation keeps its other settings. Storing it under the same
    // name makes the trigger use the new target.
    UiAnimation halfShrink = *animator->FindAnimation(UiAnimator::SHRINK);
    halfShrink.ToScale = 0.5f;
    animator->SetAnimation(UiAnimator::SHRINK, halfShrink);

    animator->SetTrigger("Pulse");
    // Half a second at about 60 frames per second is 30 steps; one more or less is allowed for
    // rounding in the summed frame times.
    EXPECT_NEAR(RunToEnd(), 30, 1);
    EXPECT_EQ(Scale(), 1.25f);
    EXPECT_FALSE(Alpha().has_value()) << "an animation without alpha adds no canvas group";
    animator->SetTrigger(UiAnimator::SHRINK);
    RunToEnd();
    EXPECT_EQ(Scale(), 0.5f);

    // Values are checked when the animation is set, so the capture must exist before SetAnimation,
    // not just before the trigger.
    bulwark::test::LogCapture log;
    UiAnimation bad;
    bad.Duration = -1.0f;
    bad.ToScale = std::numeric_limits<float>::infinity();
    bad.ToAlpha = 2.0f;
    animator->SetAnimation("Broken", bad);
    EXPECT_EQ(log.Count("animation 'Broken': duration -1"), 1u);
    EXPECT_EQ(log.Count("animation 'Broken': toScale inf"), 1u);
    EXPECT_EQ(log.Count("animation 'Broken': toAlpha 2 is not an alpha in 0..1; 1 is used"), 1u);
    animator->SetTrigger("Broken");
    // A single step is enough to end it, as the negative duration leaves no time to play.
    engine.Step(FRAME);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(Scale(), 0.5f) << "the bad scale is left out";
    // The excessive alpha is clamped to 1 and still applied, unlike the infinite scale, which is
    // dropped.
    EXPECT_EQ(Alpha().value(), 1.0f);
}

TEST_F(UiAnimatorTest, AnUnknownTriggerIsAWarningNamingItAndTheRunningAnimationGoesOn) {
    animator->SetTrigger(UiAnimator::OPEN_WINDOW);
    engine.Step(FRAME);
    bulwark::test::LogCapture log;
    animator->SetTrigger("OpenWindw");
    EXPECT_EQ(log.Count("UiAnimator on 'Window': unknown trigger 'OpenWindw'"), 1u);
    // Counting by level as well shows that the misspelt name caused no second warning.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
    EXPECT_EQ(animator->Playing(), "OpenWindow");
    RunToEnd();
    EXPECT_EQ(finished, std::vector<std::string>{"OpenWindow"});
}

TEST_F(UiAnimatorTest, DestroyingTheObjectEndsTheAnimationQuietly) {
    animator->SetTrigger(UiAnimator::CLOSE_WINDOW);
    engine.Step(FRAME);
    engine.Destroy(*window);
    // Twenty frames is longer than the built-in animations take, so a finish notification that was
    // still due would have arrived by then.
    for (int i = 0; i < 20; ++i) {
        engine.Step(FRAME);
    }
    EXPECT_TRUE(finished.empty());
    // The tween manager is shared, so a tween left running here would outlive the window it
    // animates.
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

} // namespace
} // namespace engine::test
