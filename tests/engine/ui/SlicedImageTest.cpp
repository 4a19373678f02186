/*
 * Checks the position, texture coordinates and colour of the quads that a sliced image puts into
 * an overlay. A test builds a canvas with one panel, changes its sprite or settings, draws, and
 * reads the quads back by index. Quads come row by row from the bottom, left to right; a slice
 * that is left out takes no index, so those after it move down. The fixture's overlay is shared
 * state, so QuadRect and QuadUv describe the latest Draw.
 */
#include "UiFixture.h"

#include "engine/render/Overlay.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRenderer.h"

namespace engine::test {
namespace {

std::shared_ptr<Texture> BlankTexture(int side) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4), 255);
    return Texture::Create(side, side, pixels);
}

/// A 32×32 sprite with an 8-pixel border, drawn sliced on a canvas at one pixel per unit.
class SlicedImageTest : public UiFixture {
protected:
    // Relies on MakeElement giving the panel an Image, since the component pointer is dereferenced
    // unchecked. Tests that need another border or texture copy the sprite, edit the copy and set
    // it again.
    Image& MakeSliced(Rect rect) {
        SceneObject& canvas = MakeCanvas("Canvas");
        SceneObject& object = MakeElement(canvas, "Panel", rect);
        Image& image = *object.GetComponent<Image>();
        Sprite sprite = Sprite::FromTexture(BlankTexture(32));
        sprite.Border = {8, 8, 8, 8};
        image.SetSprite(sprite);
        image.SetType(ImageType::Sliced);
        return image;
    }
    const std::vector<OverlayVertex>& Draw() {
        // Without the clear, quads of an earlier draw would stay in front and shift every index
        // and count.
        overlay.Clear();
        UiRenderer renderer;
        renderer.Draw(overlay);
        return overlay.Vertices();
    }
    // The bottom-left and top-right corners of quad `i`.
    Rect QuadRect(std::size_t i) const {
        // A quad is four consecutive vertices, with opposite corners at offsets 0 and 2: quad 4 is
        // read from vertices 16 and 18. The index is not checked, so tests assert the quad count
        // first.
        const Vec2 low = overlay.Vertices()[i * 4].Position;
        const Vec2 high = overlay.Vertices()[i * 4 + 2].Position;
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    Rect QuadUv(std::size_t i) const {
        const Vec2 low = overlay.Vertices()[i * 4].Uv;
        const Vec2 high = overlay.Vertices()[i * 4 + 2].Uv;
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    Overlay overlay;
};

void ExpectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f) << what;
    EXPECT_NEAR(actual.Width, expected.Width, 1e-4f) << what;
    EXPECT_NEAR(actual.Height, expected.Height, 1e-4f) << what;
}

TEST_F(SlicedImageTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    MakeSliced({100, 50, 200, 100});
    Draw();
    ASSERT_EQ(overlay.QuadCount(), 9u);
    // Rows from the bottom, left to right.
    ExpectRectNear(QuadRect(0), {100, 50, 8, 8}, "bottom-left corner");
    // The border is taken off both ends: 200 - 8 - 8 = 184 wide here, and 100 - 8 - 8 = 84 high
    // for the centre.
    ExpectRectNear(QuadRect(1), {108, 50, 184, 8}, "bottom edge");
    ExpectRectNear(QuadRect(4), {108, 58, 184, 84}, "centre");
    ExpectRectNear(QuadRect(8), {292, 142, 8, 8}, "top-right corner");
    // Texture coordinates are fractions of the sprite's side: 8 of 32 texels is 0.25, which leaves
    // 0.5 for the centre.
    ExpectRectNear(QuadUv(0), {0, 0, 0.25f, 0.25f}, "corner texels");
    ExpectRectNear(QuadUv(4), {0.25f, 0.25f, 0.5f, 0.5f}, "centre texels");
}

TEST_F(SlicedImageTest, BorderFollowsPixelsPerUnitAndCanvasScale) {
    struct Case {
        float PixelsPerUnit;
        float CanvasFactor;
        float CornerPixels;
    };
    // The corner on screen is border * canvas factor / pixels per unit, so the last case gives 8 *
    // 2 / 4 = 4.
    const Case cases[] = {{1, 1, 8}, {2, 1, 4}, {1, 2, 16}, {4, 2, 4}};
    Image& image = MakeSliced({0, 0, 100, 100});
    Canvas& canvas = *image.GetSceneObject().Parent()->GetComponent<Canvas>();
    for (const Case& c : cases) {
        image.SetPixelsPerUnit(c.PixelsPerUnit);
        canvas.SetConstantScaleFactor(c.CanvasFactor);
        Draw();
        ASSERT_EQ(overlay.QuadCount(), 9u);
        EXPECT_NEAR(QuadRect(0).Width, c.CornerPixels, 1e-4f) << "pixels per unit " << c.PixelsPerUnit;
        EXPECT_NEAR(QuadRect(8).Height, c.CornerPixels, 1e-4f);
    }
    // The 4 expected below is what the last case of the loop left behind.
    image.SetPixelsPerUnit(0.0f);
    EXPECT_EQ(image.PixelsPerUnit(), 4.0f) << "a zero is ignored";
}

TEST_F(SlicedImageTest, BordersShrinkInProportionInARectangleSmallerThanThem) {
    Image& image = MakeSliced({0, 0, 10, 40});
    Sprite sprite = image.GetSprite();
    // The horizontal borders are scaled by 10 / 16, so 12 becomes 7.5 and 4 becomes 2.5. The
    // height of 40 has room for 8 + 8, so three rows of two columns remain.
    sprite.Border = {12, 8, 4, 8}; // 16 wide in a 10-wide rectangle
    image.SetSprite(sprite);
    Draw();
    ASSERT_EQ(overlay.QuadCount(), 6u) << "no middle column left";
    ExpectRectNear(QuadRect(0), {0, 0, 7.5f, 8}, "left keeps three quarters");
    ExpectRectNear(QuadRect(1), {7.5f, 0, 2.5f, 8}, "right keeps one quarter");
    ExpectRectNear(QuadUv(0), {0, 0, 12.0f / 32.0f, 0.25f}, "the whole left border's texels");
}

TEST_F(SlicedImageTest, ABorderWiderThanItsSpriteIsFittedInsideIt) {
    Image& image = MakeSliced({0, 0, 200, 200});
    Sprite sprite = image.GetSprite();
    // The sides add up to 40, so they are scaled by 32 / 40: 30 becomes 24 and 10 becomes 8. The
    // negative and the NaN border both count as zero, which leaves a single row.
    sprite.Border = {30, -5, 10, NAN}; // left and right overlap in a 32-pixel sprite
    image.SetSprite(sprite);
    Draw();
    // The middle column has no texels of its own, yet it is still drawn because 200 - 24 - 8 = 168
    // units of the rectangle remain to be filled.
    ASSERT_EQ(overlay.QuadCount(), 3u) << "one row (no bottom or top): left, the centre stretched from the seam, right";
    ExpectRectNear(QuadUv(0), {0, 0, 0.75f, 1}, "left border: 24 of the 32 texels");
    ExpectRectNear(QuadUv(2), {0.75f, 0, 0.25f, 1}, "right border: the other 8");
    ExpectRectNear(QuadRect(0), {0, 0, 24, 200}, "left border at its fitted size");
}

TEST_F(SlicedImageTest, SlicesWithinAnAtlasCellAndCanLeaveTheCentreOut) {
    Image& image = MakeSliced({0, 0, 64, 64});
    Sprite sprite = image.GetSprite();
    sprite.Texture = BlankTexture(128);
    // The cell is 0.25 * 128 = 32 texels wide, so an 8-texel border is 8 / 128 = 0.0625 of the
    // texture. The last corner starts at 0.5 + 0.25 - 0.0625 = 0.6875 across and 0.4375 up.
    sprite.Uv = {0.5f, 0.25f, 0.25f, 0.25f}; // a 32×32 cell
    image.SetSprite(sprite);
    image.SetFillCenter(false);
    Draw();
    ASSERT_EQ(overlay.QuadCount(), 8u) << "a frame without its centre";
    ExpectRectNear(QuadUv(0), {0.5f, 0.25f, 0.0625f, 0.0625f}, "corner inside the cell");
    ExpectRectNear(QuadUv(7), {0.6875f, 0.4375f, 0.0625f, 0.0625f}, "top-right corner at the cell's end");
    // With the centre gone, the middle row holds quads 3 and 4, so index 4 is now the right edge.
    ExpectRectNear(QuadRect(4), {56, 8, 8, 48}, "right edge (the centre is skipped)");
}

TEST_F(SlicedImageTest, APackedAtlasSpriteSlicesInsideItsOwnCell) {
    SpriteAtlas atlas;
    // The second picture ensures that the frame's cell is just a part of the atlas. The packer
    // picks the place, so the expectations are written relative to the cell found.
    const std::map<std::string, RgbaImage> pictures = {{"Frame", RgbaImage::Blank(32, 32)},
                                                       {"Icon", RgbaImage::Blank(20, 48)}};
    ASSERT_TRUE(SpriteAtlas::Pack(pictures, atlas).IsOk());
    Sprite sprite = *atlas.Find("Frame");
    sprite.Border = {8, 8, 8, 8};
    Image& image = MakeSliced({0, 0, 100, 100});
    image.SetSprite(sprite);
    Draw();
    ASSERT_EQ(overlay.QuadCount(), 9u);
    const Rect& cell = sprite.Uv;
    ExpectRectNear(QuadUv(0), {cell.X, cell.Y, cell.Width / 4, cell.Height / 4}, "bottom-left corner");
    // The last corner begins 24 of 32 texels into the cell, hence the factor 0.75.
    ExpectRectNear(QuadUv(8), {cell.X + cell.Width * 0.75f, cell.Y + cell.Height * 0.75f, cell.Width / 4, cell.Height / 4},
                   "top-right corner ends with the cell");
    ExpectRectNear(QuadRect(0), {0, 0, 8, 8}, "an 8-pixel corner");
}

TEST_F(SlicedImageTest, TintAndCanvasGroupAlphaColourEverySlice) {
    Image& image = MakeSliced({0, 0, 100, 100});
    image.SetColor({1, 0, 0, 1});
    image.SetTintColor({1, 1, 1, 0.5f});
    // Three alphas multiply: 1 from the colour, 0.5 from the tint and 0.5 from the group make
    // 0.25.
    image.GetSceneObject().Parent()->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    for (const OverlayVertex& vertex : Draw()) {
        EXPECT_EQ(vertex.Color, Overlay::PackColor({1, 0, 0, 0.25f}));
    }
    // The loop above would also pass with nothing drawn; the count rules that out.
    EXPECT_EQ(overlay.QuadCount(), 9u);
}

TEST_F(SlicedImageTest, WithoutASpriteItDrawsAPlainRectangle) {
    Image& image = MakeSliced({0, 0, 100, 100});
    // The type stays Sliced, so this covers a sliced image that has no border to cut by.
    image.SetSprite({});
    Draw();
    ASSERT_EQ(overlay.QuadCount(), 1u);
    ExpectRectNear(QuadRect(0), {0, 0, 100, 100}, "whole rectangle");
}

} // namespace
} // namespace engine::test
