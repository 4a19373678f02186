/*
 * Exercises the 2D overlay as a recorder: draw calls append quads to a vertex list and to batches,
 * and the tests read both back without a renderer. Texture, clip and transform are state that
 * affects later draws, so the order of calls within a test decides the expected batches and
 * positions. Each quad takes four vertices and six indices, which is where the literal offsets
 * come from. Y grows upwards, as the text and transform cases show.
 */
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Vec4 WHITE{1, 1, 1, 1};

// Sixteen pixels of four bytes, all 255, so the sprite is opaque white.
std::shared_ptr<Texture> SmallTexture() {
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    return Texture::Create(4, 4, pixels);
}

TEST(OverlayTest, BatchesFollowTextureAndClipChangesInOrder) {
    Overlay overlay;
    const auto sprite = SmallTexture();
    // The two plain quads share texture and clip state, so they merge into one batch of 2 × 6 = 12
    // indices.
    overlay.AddQuad({0, 0, 10, 10}, WHITE);
    overlay.AddQuad({20, 0, 10, 10}, WHITE);
    overlay.AddSprite({0, 20, 10, 10}, sprite, WHITE);
    overlay.PushClip({0, 0, 100, 100});
    // The clip contains this sprite completely and the texture is unchanged, yet the clip state
    // alone must start a new batch.
    overlay.AddSprite({0, 40, 10, 10}, sprite, WHITE);
    overlay.PopClip();
    overlay.AddQuad({0, 60, 10, 10}, WHITE);

    ASSERT_EQ(overlay.Batches().size(), 4u);
    EXPECT_EQ(overlay.Batches()[0].Texture, nullptr);
    EXPECT_EQ(overlay.Batches()[0].IndexCount, 12u);
    EXPECT_EQ(overlay.Batches()[1].Texture, sprite);
    EXPECT_FALSE(overlay.Batches()[1].Clipped);
    EXPECT_TRUE(overlay.Batches()[2].Clipped);
    EXPECT_EQ(overlay.Batches()[2].Clip, (Rect{0, 0, 100, 100}));
    // Four quads come before this batch, two in the first and one in each of the next two, so it
    // starts at 4 × 6 = 24.
    EXPECT_EQ(overlay.Batches()[3].FirstIndex, 24u);
    EXPECT_EQ(overlay.QuadCount(), 5u);

    overlay.Clear();
    EXPECT_TRUE(overlay.IsEmpty());
    EXPECT_TRUE(overlay.Batches().empty());
}

TEST(OverlayTest, NestedClipsIntersectAndHiddenQuadsAreDropped) {
    Overlay overlay;
    overlay.PushClip({0, 0, 100, 100});
    overlay.PushClip({50, 50, 100, 100});
    overlay.AddQuad({200, 200, 10, 10}, WHITE);
    EXPECT_TRUE(overlay.IsEmpty()) << "outside the clip";
    overlay.AddQuad({60, 60, 10, 10}, WHITE);
    ASSERT_EQ(overlay.Batches().size(), 1u);
    // The first clip spans 0 to 100 and the second 50 to 150 on both axes, which leaves 50 to 100:
    // a corner at 50 and a size of 50.
    EXPECT_EQ(overlay.Batches()[0].Clip, (Rect{50, 50, 50, 50}));
    overlay.PopClip();
    overlay.PopClip();
}

TEST(OverlayTest, FillAmountsCropOrMarkTheSprite) {
    struct Case {
        FillMethod Method;
        bool Reversed;
        Rect ExpectedBounds; // of a 100×50 sprite at (10, 20), half filled
        // As the cases below expect, x carries the fill amount and y is 1 for a forward or 2 for a
        // reversed radial fill. Both stay 0 when the rectangle itself is cropped.
        Vec2 ExpectedRadial;
    };
    // A reversed fill keeps the far end: horizontally the left edge moves to 10 + 50 = 60,
    // vertically the lower edge moves to 20 + 25 = 45. Radial fills keep the full rectangle and
    // only mark the vertices.
    const Case cases[] = {
        {FillMethod::Horizontal, false, {10, 20, 50, 50}, {0, 0}},
        {FillMethod::Horizontal, true, {60, 20, 50, 50}, {0, 0}},
        {FillMethod::Vertical, false, {10, 20, 100, 25}, {0, 0}},
        {FillMethod::Vertical, true, {10, 45, 100, 25}, {0, 0}},
        {FillMethod::Radial360, false, {10, 20, 100, 50}, {0.5f, 1.0f}},
        {FillMethod::Radial360, true, {10, 20, 100, 50}, {0.5f, 2.0f}},
    };
    const auto sprite = SmallTexture();
    for (const Case& c : cases) {
        Overlay overlay;
        SpriteOptions options;
        options.Fill = c.Method;
        options.FillAmount = 0.5f;
        options.FillReversed = c.Reversed;
        overlay.AddSprite({10, 20, 100, 50}, sprite, WHITE, options);
        ASSERT_EQ(overlay.Vertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners, so together they give the quad's bounds.
        const OverlayVertex& low = overlay.Vertices()[0];
        const OverlayVertex& high = overlay.Vertices()[2];
        EXPECT_EQ(low.Position, Vec2(c.ExpectedBounds.X, c.ExpectedBounds.Y));
        EXPECT_EQ(high.Position, Vec2(c.ExpectedBounds.XMax(), c.ExpectedBounds.YMax()));
        // Texture coordinates are cropped with the rectangle, so the picture does not squash.
        EXPECT_EQ(low.Uv, low.Local);
        EXPECT_EQ(high.Uv, high.Local);
        EXPECT_EQ(low.Radial, c.ExpectedRadial);
    }
    Overlay overlay;
    SpriteOptions empty;
    empty.FillAmount = 0.0f;
    // Each of these three draws is invisible for a different reason and must be dropped before it
    // creates a vertex or a batch.
    overlay.AddSprite({0, 0, 10, 10}, sprite, WHITE, empty);
    overlay.AddQuad({0, 0, 0, 10}, WHITE);
    overlay.AddQuad({0, 0, 10, 10}, Vec4(1, 1, 1, 0));
    EXPECT_TRUE(overlay.IsEmpty()) << "nothing to see: no fill, no size, no alpha";
}

TEST(OverlayTest, TextLaysOutGlyphsWithinItsMeasure) {
    const std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    Overlay overlay;
    const Vec2 origin{100, 200};
    overlay.AddText(*font, "Hi there", origin, 32.0f, WHITE);
    EXPECT_EQ(overlay.QuadCount(), 7u) << "the space draws nothing";
    ASSERT_EQ(overlay.Batches().size(), 1u);
    EXPECT_EQ(overlay.Batches()[0].Texture, font->Atlas(32.0f));
    const Vec2 measure = font->MeasureText("Hi there", 32.0f);
    for (const OverlayVertex& vertex : overlay.Vertices()) {
        // Glyph quads may overhang the measured box a little, hence two pixels of slack sideways
        // and one pixel vertically.
        EXPECT_GE(vertex.Position.x, origin.x - 2.0f);
        EXPECT_LE(vertex.Position.x, origin.x + measure.x + 2.0f);
        EXPECT_LE(vertex.Position.y, origin.y + font->Ascent(32.0f) + 1.0f);
        EXPECT_GE(vertex.Position.y, origin.y - font->Descent(32.0f) - 1.0f);
    }
    overlay.Clear();
    overlay.AddText(*font, "a\nb", origin, 32.0f, WHITE);
    ASSERT_EQ(overlay.QuadCount(), 2u);
    // Vertex 4 is the first corner of the second quad, the letter after the line break. With Y
    // upwards, a lower line has a smaller y.
    EXPECT_LT(overlay.Vertices()[4].Position.y, overlay.Vertices()[0].Position.y - 20.0f) << "second line below";
}

TEST(OverlayTest, ATransformMapsLaterDrawsAndTheirClipTest) {
    Overlay overlay;
    OverlayTransform turn; // a quarter turn counter-clockwise about (100, 100)
    // glm takes matrices column by column, so the x axis maps to (0, 1) and the y axis to (−1, 0).
    turn.Linear = glm::mat2(0.0f, 1.0f, -1.0f, 0.0f);
    turn.Origin = {100, 100};
    overlay.SetTransform(turn);
    overlay.AddQuad({0, 0, 40, 10}, WHITE);
    ASSERT_EQ(overlay.QuadCount(), 1u);
    EXPECT_EQ(overlay.Vertices()[1].Position, Vec2(100, 140)) << "(40, 0) turns to (0, 40)";
    // The corner (40, 10) turns to (−10, 40), and adding the origin gives (90, 140).
    EXPECT_EQ(overlay.Vertices()[2].Position, Vec2(90, 140));

    // The clip stays in screen pixels and is tested against the turned quad.
    overlay.PushClip({92, 120, 4, 4});
    // Once turned, the quad covers x 90 to 100 and y 100 to 140, which contains the clip at 92 to
    // 96 by 120 to 124.
    overlay.AddQuad({0, 0, 40, 10}, WHITE);
    EXPECT_EQ(overlay.QuadCount(), 2u) << "the turned quad reaches into the clip";
    overlay.PopClip();
    overlay.PushClip({120, 100, 10, 10});
    // Only shifted, the quad would cover x 100 to 140 and y 100 to 110 and overlap this clip. The
    // turned one ends at x = 100, so it must be dropped.
    overlay.AddQuad({0, 0, 40, 10}, WHITE);
    EXPECT_EQ(overlay.QuadCount(), 2u) << "moved without the turn it would reach the clip";
    overlay.PopClip();

    overlay.ResetTransform();
    overlay.AddQuad({0, 0, 40, 10}, WHITE);
    ASSERT_EQ(overlay.QuadCount(), 3u);
    // The third quad's vertices start at 2 × 4 = 8, so index 9 is its second corner.
    EXPECT_EQ(overlay.Vertices()[9].Position, Vec2(40, 0)) << "screen pixels again";
}

TEST(OverlayTest, ColoursPackAsRgba8) {
    EXPECT_EQ(Overlay::PackColor({1, 0, 0, 1}), 0xFF0000FFu);
    // Red sits in the lowest byte and alpha in the highest. Half alpha is 127.5, which rounds up
    // to 128, or 0x80.
    EXPECT_EQ(Overlay::PackColor({0, 0, 1, 0.5f}), 0x80FF0000u);
    // Components are clamped to 0 to 1 before packing, so 2 becomes full red and −1 becomes no
    // green.
    EXPECT_EQ(Overlay::PackColor({2, -1, 0, 1}), 0xFF0000FFu);
}

} // namespace
} // namespace engine
