/*
 * Checks how RectTransform turns anchors, pivot, position and size into rectangles, first on the
 * canvas, then through nested and scaled parents, and finally under a canvas that scales with the
 * window. Each rectangle is read right after the setters, with no frame step or layout pass
 * between, so it has to follow the current values. The unscaled canvas is 1280×720 with its origin
 * at the bottom left and Y growing upward.
 */
#include "UiFixture.h"

#include <cmath>

namespace engine::test {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceAnElementOnTheCanvas) {
    struct Case {
        const char* name;
        // The size is the anchors' span of the parent plus size, and the pivot point lands on the
        // anchor point plus position. For the top-right case the pivot is at (1280 - 10, 720 - 20)
        // = (1270, 700), and taking off 100×50 gives (1170, 650). The stretched case is 1280 - 40
        // = 1240 wide.
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    const Case cases[] = {
        {"point anchors at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540, 310, 200, 100}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {1170, 650, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10, 1280, 80}},
        {"stretched, moved from a corner pivot", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, {5, 5, 1280, 720}},
        {"pivot off centre on a point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 40},
         {640, 320, 100, 40}},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        RectTransform& rect = RectTransform::Of(canvas.CreateChild(c.name));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        ExpectRect(rect.ScreenRect(), c.expected, c.name);
    }
    ExpectRect(RectTransform::Of(canvas).ScreenRect(), {0, 0, 1280, 720}, "the canvas covers the screen");
}

TEST_F(LayoutTest, NestedElementsFollowTheirParentAndItsScale) {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& panel = canvas.CreateChild("Panel");
    RectTransform& panelRect = RectTransform::Of(panel);
    // Anchors and pivot are left at their defaults, which are the centre: the panel's middle is at
    // (740, 360), so its left edge is at 540.
    panelRect.SetAnchoredPosition({100, 0});
    panelRect.SetSizeDelta({400, 200});
    SceneObject& inner = panel.CreateChild("Inner");
    RectTransform& innerRect = RectTransform::Of(inner);
    innerRect.StretchToParent(10.0f);
    SceneObject& label = inner.CreateChild("Label");
    RectTransform& labelRect = RectTransform::Of(label);
    labelRect.SetAnchors({0, 1}, {0, 1});
    labelRect.SetPivot({0, 1});
    labelRect.SetAnchoredPosition({0, 0});
    labelRect.SetSizeDelta({50, 20});
    SceneObject& plain = label.CreateChild("NoRectTransform");

    ExpectRect(panelRect.ScreenRect(), {540, 260, 400, 200}, "panel");
    ExpectRect(innerRect.ScreenRect(), {550, 270, 380, 180}, "stretched child");
    ExpectRect(labelRect.ScreenRect(), {550, 430, 50, 20}, "top-left grandchild");
    std::vector<UiNode> nodes;
    UiTree::Collect(*canvas.GetComponent<Canvas>(), nodes);
    // The canvas itself is the first node and parents come before their children, so index 2 is
    // Inner and index 4 the plain object.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[4].Object, &plain);
    ExpectRect(nodes[4].ScreenRect, {550, 430, 50, 20},
               "an object without a RectTransform takes its parent's");

    // Scale about the pivot grows the panel and everything in it, margins included.
    panel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    ExpectRect(panelRect.ScreenRect(), {340, 160, 800, 400}, "scaled panel");
    ExpectRect(innerRect.ScreenRect(), {360, 180, 760, 360}, "child of the scaled panel");
    UiTree::Collect(*canvas.GetComponent<Canvas>(), nodes);
    // Index 2 is Inner again, so Collect has to refill the vector and not append to it.
    ExpectRect(nodes[2].ScreenRect, innerRect.ScreenRect(), "the tree walk and ScreenRect agree");
    // Inner has no scale of its own; the 2 is inherited from the panel.
    EXPECT_FLOAT_EQ(nodes[2].Scale.x, 2.0f);
}

TEST_F(LayoutTest, OwnRectangleAndSizeWithCurrentAnchors) {
    SceneObject& canvas = MakeCanvas("Canvas");
    RectTransform& point = RectTransform::Of(canvas.CreateChild("Point"));
    point.SetPivot({0.25f, 0.5f});
    point.SetSizeDelta({200, 100});
    // The pivot is the origin: a quarter of 200 lies to its left and half of 100 below it, giving
    // -50 for both.
    ExpectRect(point.GetRect(), {-50, -50, 200, 100}, "own rectangle is relative to the pivot");
    RectTransform& stretched = RectTransform::Of(canvas.CreateChild("Stretched"));
    stretched.StretchToParent();
    // The anchors stay stretched, so the width is reached through the size delta, 600 - 1280 =
    // -680, and the height keeps following the parent.
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600.0f);
    EXPECT_FLOAT_EQ(stretched.SizeDelta().x, 600.0f - 1280.0f);
    EXPECT_FLOAT_EQ(stretched.GetRect().Width, 600.0f);
    EXPECT_FLOAT_EQ(stretched.GetRect().Height, 720.0f);
}

TEST_F(LayoutTest, ReferenceResolutionScalesLayoutsToAnyWindow) {
    struct Case {
        int width, height;
        // Blends the width ratio (0) with the height ratio (1) geometrically. For 2048×1536 they
        // are 1.6 and 2.1333, and 0.5 gives the square root of their product, 1.8475.
        float match;
        float factor;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},       {2560, 1440, 0.5f, 2.0f},       {1920, 1080, 0.0f, 1.5f},
        {2048, 1536, 0.0f, 1.6f},      {2048, 1536, 1.0f, 2.1333333f}, {2048, 1536, 0.5f, 1.8475209f},
        {640, 720, 0.5f, 0.70710677f}, {2560, 720, 0.5f, 1.4142135f},
    };
    SceneObject& object = MakeCanvas("Canvas");
    Canvas& canvas = *object.GetComponent<Canvas>();
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280, 720});
    RectTransform& corner = RectTransform::Of(object.CreateChild("Corner"));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    corner.SetSizeDelta({200, 100});
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        ASSERT_TRUE(Screen::SetSize(c.width, c.height).IsOk());
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f) << what;
        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        const float s = c.factor;
        // The canvas is measured in its own units, so a 2560×1440 window with factor 2 is still
        // 1280×720.
        ExpectRect(canvas.CanvasRect(), {0, 0, w / s, h / s}, what + " canvas");
        // At 1920×1080 with factor 1.5, the 200×100 element 10 units from the corner becomes
        // 300×150 pixels at (1605, 915).
        ExpectRect(corner.ScreenRect(), {w - 210 * s, h - 110 * s, 200 * s, 100 * s},
                   what + " corner element");
    }
}

} // namespace
} // namespace engine::test
