/*
 * Checks scrolling by drag and wheel, what happens at the ends of the content, and how the
 * viewport's mask limits hits and drawing. The vertical tests read the content's anchored y, which
 * runs from -700 with the top in view to 0 with the bottom in view, as 1000 units of content move
 * behind 300 of viewport. The fixture's methods inject input and run frames, and ScrollRect moves
 * the content in response. The rows' buttons record their clicks, so a test can tell a scroll from
 * a tap.
 */
#include "UiFixture.h"

#include "engine/render/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>

namespace engine::test {
namespace {

/// A vertical list: a 400×300 viewport at (100, 100) with a mask, over a 400×1000 content that
/// starts with its top at the viewport's top. Row k (0 at the top) is a 100-unit button.
class ScrollViewTest : public UiFixture {
protected:
    // Row k starts at 900 - 100k within the content, so rows 0 to 2 fill the viewport at first.
    // The content has no image and adds no quad of its own. Inertia is off so that the content
    // stops with the finger, and the test that needs a glide turns it on.
    ScrollViewTest() {
        canvas = &MakeCanvas("Canvas");
        viewport = &MakeElement(*canvas, "Viewport", {100, 100, 400, 300});
        viewport->GetComponent<Image>()->SetAlpha(0.0f);
        viewport->AddComponent<RectMask>();
        content = &RectTransform::Of(MakeElement(*viewport, "Content", {0, -700, 400, 1000}, false));
        scroll = &viewport->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        for (int row = 0; row < 10; ++row) {
            // The listener takes row by value, because the loop variable is gone by the time a
            // click arrives.
            SceneObject& item = MakeElement(content->GetSceneObject(), "Row" + std::to_string(row),
                                            {0, 900.0f - 100.0f * static_cast<float>(row), 400, 100});
            (void)item.AddComponent<Button>().OnClick().AddListener([this, row] { clicked.push_back(row); });
        }
        engine.Step(FRAME);
    }

    float ContentY() const { return content->AnchoredPosition().y; }
    /// Presses at `from`, moves in `steps` even frames to `to`, and optionally releases there.
    void Drag(Vec2 from, Vec2 to, int steps = 5, bool release = true) {
        // The moves are evenly spaced and the last one lands on the end point, so the release adds
        // no travel. Without the release the finger stays down, and the caller has to end touch 0
        // itself.
        Touch(0, TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            Touch(0, TouchPhase::Moved,
                  glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        }
        if (release) {
            Touch(0, TouchPhase::Ended, to);
        }
    }
    // Position and scroll are injected before the same step, so the turn of the wheel is judged at
    // that point.
    void Wheel(Vec2 at, float steps) {
        Input::InjectMousePosition(at.x, at.y);
        Input::InjectMouseScroll(0.0f, steps);
        engine.Step(FRAME);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(FRAME);
        }
    }

    SceneObject* canvas = nullptr;
    SceneObject* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, ADragOnAButtonScrollsWithoutClickingAndATapClicks) {
    // Six moves of 20 units each. The lower bound leaves room for the travel used up before the
    // drag begins, which does not scroll.
    Drag({300, 350}, {300, 470}, 6);
    EXPECT_GT(ContentY(), -700.0f + 90.0f) << "the content follows the pointer past the drag threshold";
    EXPECT_LE(ContentY(), -700.0f + 120.0f);
    EXPECT_TRUE(clicked.empty()) << "a drag that starts on a button does not click it";
    EXPECT_FALSE(scroll->IsDragging());

    const float before = ContentY();
    Tap({300, 350});
    ASSERT_EQ(clicked.size(), 1u) << "a tap still clicks";
    EXPECT_EQ(ContentY(), before);
}

// At 20 units a step, -3 steps give +60. From there 10 steps would lead to -840 and are stopped at
// -700, and -100 steps would add 2000 and are stopped at 0.
TEST_F(ScrollViewTest, TheWheelMovesTheContentAndStopsAtTheEnds) {
    scroll->SetScrollSensitivity(20.0f);
    Wheel({300, 250}, -3.0f);
    EXPECT_FLOAT_EQ(ContentY(), -700.0f + 60.0f) << "turning towards the user shows what is below";
    Wheel({300, 250}, 10.0f);
    EXPECT_FLOAT_EQ(ContentY(), -700.0f) << "the top end stops the wheel";
    Wheel({300, 250}, -100.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "so does the bottom end";
    // x = 700 is right of the viewport's edge at 500. Inside the view the same turn would move the
    // content to -60, so the unchanged 0 shows that it was ignored.
    Wheel({700, 250}, 3.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "the wheel outside the view does not scroll it";
}

TEST_F(ScrollViewTest, AHorizontalViewMovesOnlyAlongItsAxis) {
    // 1200 units of content in a 400-unit view leave 800 of travel, with x running from 0 at the
    // left end to -800 at the right.
    content->SetSizeDelta({1200, 1000});
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovement(ScrollMovement::Clamped);
    // Five moves of 50 to the left: the first starts the drag and the other four scroll, which
    // gives -200. As a fraction of the travel that is 200 / 800 = 0.25.
    Drag({400, 250}, {150, 350});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -200.0f)
        << "the drag starts after the first 50, which reached the threshold";
    EXPECT_FLOAT_EQ(ContentY(), -700.0f) << "the vertical part of the drag is ignored";
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.25f, 1e-5f);
    Wheel({300, 250}, -2.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -240.0f)
        << "a plain wheel scrolls it, towards the right end";
    Drag({150, 250}, {450, 250});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f) << "stopped at the left end";
}

TEST_F(ScrollViewTest, ClampedEndsStopTheDrag) {
    scroll->SetMovement(ScrollMovement::Clamped);
    Drag({300, 350}, {300, 150});
    EXPECT_FLOAT_EQ(ContentY(), -700.0f) << "pulled down past the top";
    // Four drags of 200 ask for 800 units, more than the 700 of travel, so the last one is cut off
    // at the end.
    for (int i = 0; i < 4; ++i) {
        Drag({300, 150}, {300, 400}); // 200 units each once the threshold is passed
    }
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "pushed up past the bottom";
    Frames(30);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "and it stays there";
}

TEST_F(ScrollViewTest, ElasticEndsGiveAndSpringBackWithTheFrames) {
    scroll->SetMovement(ScrollMovement::Elastic);
    scroll->SetElasticity(0.1f);
    // The finger is left down, so the overshoot can be measured while it is held. The spring may
    // act only once the touch has ended.
    Drag({300, 350}, {300, 150}, 5, false);
    const float pulled = ContentY() - -700.0f;
    EXPECT_LT(pulled, 0.0f) << "the content gives past the top";
    EXPECT_GT(pulled, -150.0f) << "but less than the pointer moved";
    Frames(10);
    EXPECT_FLOAT_EQ(ContentY() - -700.0f, pulled) << "held while the finger is down";

    Touch(0, TouchPhase::Ended, {300, 150});
    // Three frames are enough to start moving but not to arrive: the content has to lie strictly
    // between the pulled position and the end, which rules out a jump.
    Frames(3);
    EXPECT_GT(ContentY(), -700.0f + pulled) << "let go, it starts back";
    EXPECT_LT(ContentY(), -700.0f);
    Frames(60);
    EXPECT_NEAR(ContentY(), -700.0f, 0.01f) << "and rests at the end within a second";
}

TEST_F(ScrollViewTest, InertiaGlidesAfterTheDragAndSlowsDown) {
    scroll->SetInertia(true);
    Drag({300, 200}, {300, 300}, 5);
    const float released = ContentY();
    Frames(1);
    const float firstStep = ContentY() - released;
    EXPECT_GT(firstStep, 0.0f) << "the content keeps going up";
    Frames(1);
    // Taking away the first frame's step leaves the second's, so this compares two consecutive
    // frames of the glide.
    EXPECT_LT(ContentY() - released - firstStep, firstStep) << "each frame a little less";
    Frames(600);
    // The comparison is exact, so the glide has to end and not merely become very slow.
    EXPECT_EQ(scroll->Velocity(), Vec2(0.0f)) << "until it stops";
    EXPECT_LE(ContentY(), 0.0f);
}

TEST_F(ScrollViewTest, TheNormalizedPositionRoundTrips) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f) << "starts at the top";
    for (const float wanted : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // The fraction counts from the bottom: 1 is y = -700, 0 is y = 0, and 0.25 gives -175.
        scroll->SetNormalizedPosition({0.0f, wanted});
        EXPECT_NEAR(scroll->NormalizedPosition().y, wanted, 1e-5f) << wanted;
        EXPECT_NEAR(ContentY(), -700.0f * wanted, 1e-3f) << "0 shows the bottom end";
    }
    scroll->SetNormalizedPosition({0.0f, 3.0f});
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f) << "clamped to the ends";
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.0f) << "content as wide as the view has no range";

    // A larger canvas scale: the same fractions, in pixels twice as far.
    canvas->GetComponent<Canvas>()->SetConstantScaleFactor(2.0f);
    // Anchored positions are in canvas units, so half of the travel is still -350 at scale 2.
    scroll->SetNormalizedPosition({0.0f, 0.5f});
    EXPECT_NEAR(ContentY(), -350.0f, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-5f);
}

TEST_F(ScrollViewTest, TheMaskStopsHitsOutsideIt) {
    // This canvas lies behind the list and fills the screen, so a pointer that the mask refuses
    // lands on Backdrop instead of on nothing.
    SceneObject& under = MakeCanvas("Under", -1);
    MakeElement(under, "Backdrop", {0, 0, 1280, 720}).AddComponent<PointerRecorder>(journal);
    // Row 0 sticks out to the right of the viewport; row 5 lies below it.
    content->GetSceneObject().Children()[0]->GetComponent<RectTransform>()->SetSizeDelta({600, 100});

    // Row 0 now spans x 100 to 700 while the viewport ends at 500, so 450 hits the row, and 550 is
    // on the same row but past the mask.
    EXPECT_EQ(events->Raycast({450, 350}), content->GetSceneObject().Children()[0].get());
    EXPECT_EQ(events->Raycast({550, 350}), &*under.Children()[0]) << "right of the mask";
    EXPECT_EQ(events->Raycast({300, 50}), &*under.Children()[0]) << "below the mask, over row 5";
    Tap({550, 350});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(journal.back(), "Backdrop click");
    EXPECT_FALSE(events->ClickByName("Row5").IsOk()) << "a row scrolled out of view cannot be clicked";
    // At 0.5 the content is at -350, which puts Row5 at y 150 to 250 on the screen, inside the
    // viewport's 100 to 400.
    scroll->SetNormalizedPosition({0.0f, 0.5f});
    EXPECT_TRUE(events->ClickByName("Row5").IsOk()) << "until it is scrolled in";
    EXPECT_EQ(clicked, std::vector<int>{5});
}

TEST_F(ScrollViewTest, TheDrawListCarriesTheIntersectedScissor) {
    // A masked badge on row 0 that reaches above the viewport: clipped by both masks.
    SceneObject& row = *content->GetSceneObject().Children()[0];
    // Row 0 starts at (100, 300) on the screen, so the badge sticks out of the viewport to the
    // right and above. A mask does not clip its own image: the badge is clipped by the viewport
    // alone, the star inside it by both.
    SceneObject& badge = MakeElement(row, "Badge", {350, 50, 100, 100});
    badge.AddComponent<RectMask>();
    MakeElement(badge, "Star", {0, 0, 100, 100});
    viewport->GetComponent<Image>()->SetAlpha(1.0f);

    Overlay overlay;
    UiRenderer renderer;
    renderer.Draw(overlay);
    std::vector<Rect> clips;
    for (const OverlayBatch& batch : overlay.Batches()) {
        // Batches without indices draw nothing and are skipped. An unclipped batch is noted as a
        // rectangle of negative size, which cannot be mistaken for one of the expected clips.
        if (batch.IndexCount > 0) {
            clips.push_back(batch.Clipped ? batch.Clip : Rect{-1, -1, -1, -1});
        }
    }
    const Rect view{100, 100, 400, 300};
    const Rect both{450, 350, 50, 50}; // the badge (450..550, 350..450) within the viewport
    EXPECT_EQ(clips.front(), (Rect{-1, -1, -1, -1})) << "the viewport's own image is not clipped by its mask";
    EXPECT_NE(std::find(clips.begin(), clips.end(), view), clips.end()) << "the rows are clipped to the view";
    EXPECT_NE(std::find(clips.begin(), clips.end(), both), clips.end()) << "nested masks intersect";
    // Rows 3 to 9 are out of view: nothing of them reaches the list.
    EXPECT_EQ(overlay.QuadCount(), 1u + 3u + 2u) << "viewport, rows 0-2, badge and star";
}

} // namespace
} // namespace engine::test
