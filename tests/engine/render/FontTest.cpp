/*
 * Checks text measuring, the choice of glyph atlas, UTF-8 decoding and font loading. Glyphs are
 * held in atlases for a fixed set of sizes, called bands, and text is drawn from a band and scaled
 * to the wanted size. Measuring follows the requested size and must not depend on the band. Bytes
 * are decoded to code points first, and those the font can't show are then replaced by a question
 * mark. The fixture uses an installed system font, so its tests compare relations between measures
 * and not fixed widths.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Font = Font::Default();
        // A fatal failure in SetUp skips the test body, so the tests may use the font without
        // checking it again.
        ASSERT_NE(m_Font, nullptr) << "a TrueType font must be installed (fonts-dejavu-core)";
    }
    std::shared_ptr<Font> m_Font;
};

TEST_F(FontTest, MeasuresWidthAndHeightPerSize) {
    const Font& font = *m_Font;
    EXPECT_EQ(font.MeasureText("", 32.0f), Vec2(0.0f));

    const Vec2 small = font.MeasureText("Wave 12", 16.0f);
    const Vec2 large = font.MeasureText("Wave 12", 48.0f);
    EXPECT_GT(small.x, 16.0f * 2.0f) << "seven glyphs are wider than two ems";
    // The two sizes draw from different bands, yet the width must grow by exactly 48 / 16 = 3.
    EXPECT_NEAR(large.x, small.x * 3.0f, 1e-3f) << "measures scale with the size";
    EXPECT_NEAR(small.y, font.Ascent(16.0f) + font.Descent(16.0f), 1e-4f);
    EXPECT_GT(font.Ascent(16.0f), font.Descent(16.0f));
    EXPECT_GE(font.LineHeight(16.0f), small.y);

    // A word is at least as wide as its letters' advances laid end to end, give or take kerning.
    const float letters = font.MeasureText("W", 32.0f).x + font.MeasureText("a", 32.0f).x;
    // Kerning may move the pair by up to a fifth of the size, here 6.4 pixels.
    EXPECT_NEAR(font.MeasureText("Wa", 32.0f).x, letters, 32.0f * 0.2f);
    EXPECT_GT(font.MeasureText("iii", 32.0f).x, font.MeasureText("ii", 32.0f).x);
    EXPECT_GT(font.MeasureText("a b", 32.0f).x, font.MeasureText("ab", 32.0f).x) << "spaces advance";
}

TEST_F(FontTest, TextDrawsFromTheSmallestSizeBandAtLeastItsSize) {
    struct Case {
        float Size;
        float Band;
    };
    // A size between bands goes up to the next one, such as 16.5 to 18, so glyphs are shrunk and
    // not enlarged. Above 96 the largest band is used, and zero, negative and NaN sizes get the
    // smallest.
    const Case cases[] = {{8, 12},  {12, 12}, {16, 16},  {16.5f, 18}, {19, 20}, {30, 32},
                          {60, 64}, {72, 96}, {200, 96}, {0, 12},     {-4, 12}, {NAN, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(Font::BAND_SIZES[Font::BandFor(c.Size)], c.Band) << "text at " << c.Size << " px";
    }
    const Font& font = *m_Font;
    EXPECT_EQ(font.Atlas(15.0f), font.Atlas(16.0f)) << "one band";
    EXPECT_NE(font.Atlas(16.0f), font.Atlas(60.0f));
    EXPECT_GT(font.Atlas(96.0f)->Width(), font.Atlas(16.0f)->Width()) << "each band's atlas fits its glyphs";

    // Texels per pixel: one at a band's own size, a little more above it, never fewer than one.
    const auto texelsPerPixel = [&](char32_t codePoint, float size) {
        Font::GlyphQuad quad;
        EXPECT_TRUE(font.GetGlyphQuad(codePoint, size, quad)) << "glyph at " << size << " px";
        // Uv.Width is a fraction of the atlas, so multiplying by the atlas width gives texels, and
        // dividing by the drawn width gives texels per pixel. Text at 60 comes from band 64, which
        // makes 64 / 60, about 1.07.
        return quad.Uv.Width * static_cast<float>(font.Atlas(size)->Width()) / quad.Bounds.Width;
    };
    EXPECT_FLOAT_EQ(texelsPerPixel(U'W', 16.0f), 1.0f);
    EXPECT_FLOAT_EQ(texelsPerPixel(U'W', 60.0f), 64.0f / 60.0f);
    EXPECT_FLOAT_EQ(texelsPerPixel(U'\u0416', 96.0f), 1.0f) << "the largest band holds every glyph";
    // At 150 the 96 band has to be stretched, which leaves 96 / 150 = 0.64 texels per pixel.
    EXPECT_LT(texelsPerPixel(U'W', 150.0f), 1.0f) << "only beyond the largest band is text enlarged";
}

TEST_F(FontTest, LinesStackAndTheWidestLineCounts) {
    const Font& font = *m_Font;
    const Vec2 one = font.MeasureText("short", 20.0f);
    const Vec2 two = font.MeasureText("short\na much longer line", 20.0f);
    EXPECT_NEAR(two.x, font.MeasureText("a much longer line", 20.0f).x, 1e-4f);
    EXPECT_NEAR(two.y, one.y + font.LineHeight(20.0f), 1e-4f);
    // MeasureLine stops at the line break, so the longer second line does not count.
    EXPECT_NEAR(font.MeasureLine("short\nlonger text", 20.0f), one.x, 1e-4f);
    // A final line break opens another, empty line, which adds its full height.
    EXPECT_NEAR(font.MeasureText("trailing\n", 20.0f).y, one.y + font.LineHeight(20.0f), 1e-4f);
}

TEST_F(FontTest, UnshowableTextMeasuresAsQuestionMarks) {
    const Font& font = *m_Font;
    const float question = font.MeasureText("?", 24.0f).x;
    // The four bytes form one code point, so they measure as one question mark and not four.
    EXPECT_NEAR(font.MeasureText("\xF0\x9F\x98\x80", 24.0f).x, question, 1e-4f) << "emoji are not baked";
    EXPECT_NEAR(font.MeasureText("\xFF", 24.0f).x, question, 1e-4f) << "malformed bytes";
    EXPECT_NEAR(font.MeasureText("\xC3", 24.0f).x, question, 1e-4f) << "truncated sequence";
    EXPECT_EQ(font.Resolve(U'\u00E9'), U'\u00E9') << "Latin-1 is baked";
    EXPECT_EQ(font.Resolve(U'\u0416'), U'\u0416') << "Cyrillic is baked";
}

TEST(FontDecodeTest, Utf8DecodingRejectsMalformedSequences) {
    struct Case {
        const char* Text;
        char32_t Expected;
        std::size_t Length;
    };
    // Malformed input gives U+FFFD and moves on by a single byte, whatever length the lead byte
    // promised. After \xC3\x41 the next call therefore starts at the intact letter A.
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\xAF", 0xFFFD, 1},         // overlong
        {"\xED\xA0\x80", 0xFFFD, 1},     // surrogate
        {"\xF4\x90\x80\x80", 0xFFFD, 1}, // beyond U+10FFFF
        {"\xE2\x82", 0xFFFD, 1},         // truncated
        {"\x80", 0xFFFD, 1},             // lone continuation
        {"\xC3\x41", 0xFFFD, 1},         // bad continuation
    };
    for (const Case& c : cases) {
        // The offset is both input and output: decoding starts there and leaves it behind the
        // bytes it used.
        std::size_t offset = 0;
        EXPECT_EQ(Font::NextCodePoint(c.Text, offset), c.Expected) << c.Text;
        EXPECT_EQ(offset, c.Length) << c.Text;
    }
    std::size_t end = 0;
    EXPECT_EQ(Font::NextCodePoint("", end), 0u);
}

TEST(FontLoadTest, MissingAndBadFilesFailWithThePath) {
    std::shared_ptr<Font> font;
    const Status missing = Font::Load("/nonexistent/font.ttf", font);
    EXPECT_FALSE(missing.IsOk());
    EXPECT_NE(missing.Error().find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(font, nullptr);

    // The process id keeps test runs in parallel from using the same file.
    const auto path = std::filesystem::temp_directory_path() / ("bulwark-not-a-font-" + std::to_string(::getpid()) + ".ttf");
    {
        // The inner scope closes the stream, so the text has reached the file before Load opens
        // it.
        std::ofstream file(path, std::ios::binary);
        file << "this is not a font, just text long enough to look like a header";
    }
    const Status bad = Font::Load(path.string(), font);
    // Removed before the checks, so the file is gone whether they pass or fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(bad.IsOk());
    EXPECT_NE(bad.Error().find("not a TrueType font"), std::string::npos) << bad.Error();
    EXPECT_EQ(font, nullptr);

    EXPECT_FALSE(Font::LoadFromMemory({}, "empty", font).IsOk());
}

} // namespace
} // namespace engine
