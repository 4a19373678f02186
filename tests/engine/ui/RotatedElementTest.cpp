/*
 * Checks how rotated UI elements are drawn, hit, laid out and masked. The fixture's bar or another
 * element is turned, and the results are read from the overlay's vertices, the event system's
 * raycast, ScreenRect and the nodes that UiTree collects. Drawing and hit tests follow the turned
 * rectangle, whereas ScreenRect and mask clips use its upright bounding box. Vertex indices rely
 * on draw order with four vertices per quad: background, bar, then the bar's children.
 */
#include "UiFixture.h"

#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace engine::test {
namespace {

// Turned positions pass through sine and cosine, so they are compared with a tolerance of a
// thousandth of a pixel.
void ExpectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The start values lie far outside the screen, so the first vertex replaces both. The range must
// hold at least one vertex and stay within the list; a count of 0 would return a rectangle of
// negative size.
Rect BoundsOf(const std::vector<OverlayVertex>& vertices, std::size_t first, std::size_t count) {
    Vec2 low(1e9f);
    Vec2 high(-1e9f);
    for (std::size_t i = first; i < first + count; ++i) {
        low = glm::min(low, vertices[i].Position);
        high = glm::max(high, vertices[i].Position);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// A 200×20 bar centred on the 1280×720 screen, turned about its centre, over a full-screen
/// background.
class RotatedElementTest : public UiFixture {
protected:
    // With the pivot in the middle the anchored position places the centre, so the upright bar
    // covers x 540 to 740 and y 350 to 370. The background comes first: it takes vertices 0 to 3
    // and catches the pointer where the bar is missed.
    RotatedElementTest() {
        canvas = &MakeCanvas("Canvas");
        MakeElement(*canvas, "Background", {0, 0, 1280, 720});
        bar = &MakeElement(*canvas, "Bar", {0, 0, 200, 20});
        RectTransform& rect = RectTransform::Of(*bar);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({640, 360});
    }
    void Turn(SceneObject& object, float degrees) {
        object.GetTransform().SetLocalEulerAngles({0, 0, degrees});
    }
    // Clearing first keeps the list to the vertices of one draw. The returned reference is to the
    // fixture's overlay, so a test that holds on to it sees the new positions after the next call.
    const std::vector<OverlayVertex>& Draw() {
        overlay.Clear();
        UiRenderer(&overlay).Draw(overlay);
        return overlay.Vertices();
    }

    SceneObject* canvas = nullptr;
    SceneObject* bar = nullptr;
    Overlay overlay;
};

TEST_F(RotatedElementTest, ImagesAndChildrenTurnAboutThePivot) {
    Turn(*bar, 90.0f);
    SceneObject& tip = MakeElement(*bar, "Tip", {180, 0, 20, 20}); // the bar's right end
    const auto& v = Draw();
    ASSERT_EQ(overlay.QuadCount(), 3u);
    // Counter-clockwise: the bar's bottom-left corner (-100, -10 from the centre) goes to (+10, -100).
    ExpectNear(v[4].Position, {650, 260}, "bottom-left");
    ExpectNear(v[5].Position, {650, 460}, "bottom-right");
    ExpectNear(v[6].Position, {630, 460}, "top-right");
    ExpectNear(v[7].Position, {630, 260}, "top-left");
    // The tip's centre is 90 to the right of the bar's, and the quarter turn puts it 90 above
    // instead: 360 + 90 = 450.
    ExpectNear(BoundsOf(v, 8, 4).Center(), {640, 450}, "the tip turns with its parent to the top");

    // A child turned back about its own pivot (its bottom-left corner, where the turned parent
    // put it) is upright again.
    Turn(tip, -90.0f);
    Draw();
    ExpectNear(v[8].Position, {650, 440}, "upright tip, bottom-left first");
    ExpectNear(v[10].Position, {670, 460}, "upright tip, top-right");

    const Rect box = RectTransform::Of(*bar).ScreenRect();
    ExpectNear({box.X, box.Y}, {630, 260}, "ScreenRect is the bounding box");
    ExpectNear({box.Width, box.Height}, {20, 200}, "ScreenRect is the bounding box");
}

TEST_F(RotatedElementTest, PointerHitsTheTurnedRectangleNotItsBoundingBox) {
    Turn(*bar, 45.0f);
    SceneObject& tip = MakeElement(*bar, "Tip", {180, 0, 20, 20});
    struct Case {
        Vec2 Point;
        const char* Expected;
    };
    // Undoing the turn gives each point's place along and across the bar, which reaches 100 along
    // and 10 across from its centre. (+60, +80) becomes about 99 along and 14 across, so it misses
    // by its width only. (+63.6, +63.6) is about 90 along, within the tip's 80 to 100.
    const Case cases[] = {
        {{640 + 40, 360 + 40}, "Bar"},        // along the turned bar
        {{640 + 40, 360 - 40}, "Background"}, // inside the bounding box, off the bar
        {{640 + 60, 360 + 80}, "Background"}, // beside the bar's far end
        {{640 + 63.6f, 360 + 63.6f}, "Tip"},  // the tip turned with the bar
        {{640 - 68, 360 - 68}, "Bar"},        // the near end
    };
    for (const Case& c : cases) {
        SceneObject* hit = events->Raycast(c.Point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), c.Expected) << c.Point.x << ", " << c.Point.y;
    }
    RectTransform::Of(tip).SetSizeDelta({20, 0});
    EXPECT_EQ(events->Raycast({640 + 63.6f, 360 + 63.6f})->Name(), "Bar")
        << "a collapsed element takes no hit";
}

TEST_F(RotatedElementTest, FillsAndTextsDrawInTheTurnedFrame) {
    const std::shared_ptr<Font> font = Font::Default();
    if (!font) {
        GTEST_SKIP() << "no TrueType font installed";
    }
    Turn(*bar, 90.0f);
    Image& image = *bar->GetComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.5f);
    Text& text = MakeElement(*bar, "Label", {0, 0, 200, 20}, false).AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(16.0f);
    text.SetText("Turned text");
    const auto& v = Draw();
    // Half of the 200-unit bar is filled, from its left end to the centre. Turned, that part runs
    // from y 260 to 360 at the bar's full thickness of 20.
    const Rect fill = BoundsOf(v, 4, 4);
    ExpectNear({fill.X, fill.Y}, {630, 260}, "the left half turns to the lower half");
    ExpectNear({fill.Width, fill.Height}, {20, 100}, "the left half turns to the lower half");
    // More than three quads means that glyph vertices follow the first eight, so the subtraction
    // below cannot wrap around.
    ASSERT_GT(overlay.QuadCount(), 3u);
    const Rect glyphs = BoundsOf(v, 8, v.size() - 8);
    EXPECT_GE(glyphs.X, 629.0f) << "the line runs up the turned bar";
    EXPECT_LE(glyphs.XMax(), 651.0f);
    EXPECT_GT(glyphs.Height, font->MeasureLine("Turned", 16.0f)) << "upwards, not across";
}

TEST_F(RotatedElementTest, LayoutGroupsPlaceTurnedChildrenAsIfUpright) {
    SceneObject& row = MakeElement(*canvas, "Row", {100, 100, 150, 50}, false);
    row.AddComponent<HorizontalLayoutGroup>();
    SceneObject& first = MakeElement(row, "First", {0, 0, 50, 50});
    SceneObject& middle = MakeElement(row, "Middle", {0, 0, 50, 50});
    SceneObject& last = MakeElement(row, "Last", {0, 0, 50, 50});
    RectTransform::Of(middle).SetPivot({0.5f, 0.5f});
    Turn(middle, 45.0f);
    std::vector<UiNode> nodes;
    // Collecting applies the layout, and the node list itself is not read here. Three 50-unit
    // slots start at x 100, 150 and 200, so the middle one's centre is (175, 125). If the turned
    // child counted with its bounding box, about 70.7 wide, the last slot would move to the right.
    UiTree::Collect(*canvas->GetComponent<Canvas>(), nodes);
    EXPECT_EQ(RectTransform::Of(first).ScreenRect(), (Rect{100, 100, 50, 50}));
    EXPECT_EQ(RectTransform::Of(last).ScreenRect(), (Rect{200, 100, 50, 50}));
    ExpectNear(RectTransform::Of(middle).ScreenRect().Center(), {175, 125}, "turned in its own slot");
}

// The clip is an upright rectangle, so a turned mask lets through more than its own shape: at 45
// degrees the 200×20 bar gives a square of about 155.6 a side. Rotated is set for the corner
// although only its parent was turned.
TEST_F(RotatedElementTest, ATurnedMaskClipsByItsBoundingBox) {
    Turn(*bar, 45.0f);
    bar->AddComponent<RectMask>();
    SceneObject& corner = MakeElement(*bar, "Corner", {0, 0, 5, 5});
    std::vector<UiNode> nodes;
    UiTree::Collect(*canvas->GetComponent<Canvas>(), nodes);
    const auto node =
        std::find_if(nodes.begin(), nodes.end(), [&](const UiNode& n) { return n.Object == &corner; });
    ASSERT_NE(node, nodes.end());
    ASSERT_TRUE(node->Clipped);
    EXPECT_EQ(node->Clip, RectTransform::Of(*bar).ScreenRect());
    EXPECT_TRUE(node->Rotated);
}

} // namespace
} // namespace engine::test
