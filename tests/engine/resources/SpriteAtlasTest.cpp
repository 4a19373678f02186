/*
 * Packs generated pictures into an atlas and compares the page texels with the source pixels byte
 * for byte. Picture makes the input, Pack fills the atlas, and ExpectSpriteShows works back from a
 * sprite's UVs to texel positions, so placement, UVs and copied pixels are checked together.
 * Further tests cover the border around a picture, lookups of unknown names, and refused input,
 * where an atlas packed earlier has to survive the failed Pack.
 */
#include "engine/resources/SpriteAtlas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

// A picture whose every pixel is different from its neighbours and from other pictures' (by seed).
RgbaImage Picture(int width, int height, int seed) {
    RgbaImage image = RgbaImage::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &image.Pixels[image.Offset(x, y)];
            // The casts wrap at 256, yet one step in x still shifts red by 7 and one step in y
            // shifts green by 11, so a copy that is off by a texel shows up. Blue holds the seed
            // alone, which tells pictures apart for seeds 0 to 255.
            pixel[0] = static_cast<std::uint8_t>(x * 7 + seed);
            pixel[1] = static_cast<std::uint8_t>(y * 11 + seed * 3);
            pixel[2] = static_cast<std::uint8_t>(seed);
            pixel[3] = static_cast<std::uint8_t>(255 - (x + y) % 7);
        }
    }
    return image;
}

const std::uint8_t* PageTexel(const Texture& page, int x, int y) {
    // Four bytes per texel, row after row: on a page 9 wide, texel (2, 1) starts at byte (1 * 9 +
    // 2) * 4 = 44. The operands are widened first so the product is not computed in int.
    return &page.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.Width()) + static_cast<std::size_t>(x)) * 4];
}

// Every texel of the sprite, found through its UVs alone, is the picture's pixel.
void ExpectSpriteShows(const Sprite& sprite, const RgbaImage& image) {
    ASSERT_NE(sprite.Texture, nullptr);
    const Texture& page = *sprite.Texture;
    const float w = static_cast<float>(page.Width());
    const float h = static_cast<float>(page.Height());
    const int left = static_cast<int>(std::lround(sprite.Uv.X * w));
    // V grows upwards while page rows grow downwards, so the top row comes from YMax. On a page 7
    // high with a 3 high picture at row 2, YMax is 5/7 and (1 - 5/7) * 7 gives 2; lround removes
    // the float error.
    const int top = static_cast<int>(std::lround((1.0f - sprite.Uv.YMax()) * h));
    // The sizes must match before the loop, which takes its bounds from the image and would
    // otherwise read texels outside the sprite.
    ASSERT_EQ(std::lround(sprite.Uv.Width * w), image.Width);
    ASSERT_EQ(std::lround(sprite.Uv.Height * h), image.Height);
    EXPECT_EQ(sprite.Size, Vec2(static_cast<float>(image.Width), static_cast<float>(image.Height)));
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            ASSERT_EQ(std::memcmp(PageTexel(page, left + x, top + y), &image.Pixels[image.Offset(x, y)], 4), 0)
                << "pixel " << x << "," << y;
        }
    }
}

TEST(SpriteAtlasTest, PacksManyPicturesWithoutOverlapsAndTheirUvsShowTheirPixels) {
    // A fixed seed makes the picture sizes repeat from run to run of the same build.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 90);
    std::map<std::string, RgbaImage> images;
    for (int i = 0; i < 60; ++i) {
        images.emplace("picture" + std::to_string(i), Picture(side(random), side(random), i));
    }
    SpriteAtlasSettings settings;
    settings.PageSize = 256;
    settings.MaxPages = 8;
    SpriteAtlas atlas;
    ASSERT_TRUE(SpriteAtlas::Pack(images, atlas, settings).IsOk());
    ASSERT_EQ(atlas.Count(), images.size());
    ASSERT_GE(atlas.Pages().size(), 2U) << "the test means to cover more than one page";

    std::vector<std::pair<std::string, AtlasPlacement>> placed;
    for (const auto& [name, image] : images) {
        SCOPED_TRACE(name);
        const AtlasPlacement* at = atlas.Placement(name);
        ASSERT_NE(at, nullptr);
        const Texture& page = *atlas.Pages()[static_cast<std::size_t>(at->Page)];
        EXPECT_GE(at->X, settings.Padding);
        EXPECT_GE(at->Y, settings.Padding);
        EXPECT_LE(at->X + at->Width + settings.Padding, page.Width());
        EXPECT_LE(at->Y + at->Height + settings.Padding, page.Height());
        EXPECT_LE(page.Width(), settings.PageSize);
        EXPECT_LE(page.Height(), settings.PageSize);
        for (const auto& [otherName, other] : placed) {
            const int p = settings.Padding;
            // Borders may touch but not overlap, so two pictures lie at least 2 * p apart on one
            // axis. With p = 2, a picture at X 2 and 5 wide has its border end at 9, and its right
            // neighbour may start at 11 or later.
            const bool apart = other.Page != at->Page || at->X + at->Width + p <= other.X - p ||
                               other.X + other.Width + p <= at->X - p || at->Y + at->Height + p <= other.Y - p ||
                               other.Y + other.Height + p <= at->Y - p;
            EXPECT_TRUE(apart) << "overlaps " << otherName;
        }
        // Added after the comparison, so a picture is not tested against itself and each pair is
        // checked once.
        placed.emplace_back(name, *at);
        ExpectSpriteShows(*atlas.Find(name), image);
        EXPECT_EQ(atlas.Find(name)->Texture, atlas.Pages()[static_cast<std::size_t>(at->Page)]);
    }
}

TEST(SpriteAtlasTest, PaddingRepeatsTheEdgePixels) {
    const RgbaImage image = Picture(5, 3, 40);
    SpriteAtlas atlas;
    ASSERT_TRUE(SpriteAtlas::Pack({{"only", image}}, atlas).IsOk());
    const AtlasPlacement& at = *atlas.Placement("only");
    const Texture& page = *atlas.Pages().front();
    // The page shrinks to its content: the picture plus 2 texels of default padding on both sides,
    // not the full page size.
    EXPECT_EQ(page.Width(), 5 + 4);
    EXPECT_EQ(page.Height(), 3 + 4);
    for (int y = -2; y < 5; ++y) {
        for (int x = -2; x < 7; ++x) {
            // Clamping maps a border texel to the nearest picture pixel: x = -2 reads column 0 and
            // x = 6 reads column 4. The loops cover the whole 9x7 page, corners included.
            const int sx = std::clamp(x, 0, 4);
            const int sy = std::clamp(y, 0, 2);
            EXPECT_EQ(std::memcmp(PageTexel(page, at.X + x, at.Y + y), &image.Pixels[image.Offset(sx, sy)], 4), 0)
                << "texel " << x << "," << y;
        }
    }
}

TEST(SpriteAtlasTest, UnknownNamesFindNothing) {
    SpriteAtlas atlas;
    ASSERT_TRUE(SpriteAtlas::Pack({{"Coin", Picture(4, 4, 1)}}, atlas).IsOk());
    EXPECT_EQ(atlas.Find("Cion"), nullptr);
    EXPECT_EQ(atlas.Placement(""), nullptr);
}

TEST(SpriteAtlasTest, PicturesThatCannotBePackedNameThemselvesAndLeaveTheAtlasAsItWas) {
    RgbaImage shortBytes = Picture(4, 4, 2);
    shortBytes.Pixels.resize(10);
    std::map<std::string, RgbaImage> crowd;
    for (int i = 0; i < 5; ++i) {
        // With 2 px of padding per side a 28 px picture takes 32x32, so four fill a 64x64 page
        // exactly and the fifth has no room.
        crowd.emplace("big" + std::to_string(i), Picture(28, 28, i));
    }
    const struct {
        const char* label;
        std::map<std::string, RgbaImage> images;
        const char* message;
    } cases[] = {
        {"empty", {{"Nothing", RgbaImage{}}}, "\"Nothing\" is empty"},
        {"wrong byte count", {{"Short", shortBytes}}, "\"Short\" holds 10 bytes, not the 64"},
        {"larger than a page", {{"Huge", Picture(61, 10, 3)}}, "\"Huge\" (61x10 and 2 px padding) is larger than a 64x64 page"},
        {"no room left", crowd, "5 pictures do not fit in 1 pages of 64x64 (no room for \"big4\")"},
    };
    SpriteAtlasSettings settings;
    settings.PageSize = 64;
    settings.MaxPages = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SpriteAtlas atlas;
        // A fresh atlas with known content per case shows that a failed Pack neither clears it nor
        // adds to it.
        ASSERT_TRUE(SpriteAtlas::Pack({{"Kept", Picture(2, 2, 9)}}, atlas, settings).IsOk());
        const Status status = SpriteAtlas::Pack(c.images, atlas, settings);
        EXPECT_THAT(status.Error(), HasSubstr(c.message));
        EXPECT_EQ(atlas.Count(), 1U);
        EXPECT_NE(atlas.Find("Kept"), nullptr);
    }
}

} // namespace
} // namespace engine
