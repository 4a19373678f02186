/*
 * Checks writing and reading PNG files, and loading them as textures. A small generated picture is
 * written and read back through both paths, and damaged copies of its bytes exercise the failures.
 * Those must report a status that names the file and must leave the texture pointer null.
 */
#include "engine/render/ImageFile.h"

#include "engine/platform/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

RgbaImage Sample() {
    // Distinct colours and alphas, so a swapped channel, row or column shows.
    RgbaImage image = RgbaImage::Blank(3, 2);
    // The 24 bytes all differ: 17 is odd, so the values repeat only after 256 steps. The last is
    // 17 * 23 + 3 = 394, which the cast wraps to 138.
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        image.Pixels[i] = static_cast<std::uint8_t>(17 * i + 3);
    }
    return image;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ImageFileTest, WrittenPicturesReadBackPixelForPixel) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "sample.png";
    ASSERT_TRUE(ImageFile::WritePng(path, Sample()).IsOk());

    RgbaImage read;
    ASSERT_TRUE(ImageFile::ReadPng(path, read).IsOk());
    EXPECT_EQ(read.Width, 3);
    EXPECT_EQ(read.Height, 2);
    EXPECT_EQ(read.Pixels, Sample().Pixels);

    std::shared_ptr<Texture> texture;
    ASSERT_TRUE(ImageFile::LoadTexture(path, texture, TextureFilter::Nearest).IsOk());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Filter(), TextureFilter::Nearest);
    EXPECT_EQ(texture->Pixels(), Sample().Pixels);
}

TEST(ImageFileTest, PicturesWithoutAlphaBecomeOpaque) {
    test::TempFolder folder;
    const std::filesystem::path path = folder / "rgb.png";
    const std::uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
    // Two pixels in one row with three channels, so a row takes 6 bytes. The function returns 0 on
    // failure.
    ASSERT_NE(stbi_write_png(path.string().c_str(), 2, 1, 3, rgb, 6), 0);

    RgbaImage read;
    ASSERT_TRUE(ImageFile::ReadPng(path, read).IsOk());
    EXPECT_EQ(read.Pixels, (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(ImageFileTest, UnreadablePicturesNameThePathAndTheReason) {
    test::TempFolder folder;
    const std::filesystem::path good = folder / "good.png";
    ASSERT_TRUE(ImageFile::WritePng(good, Sample()).IsOk());
    std::ifstream in(good, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};

    WriteBytes(folder / "text.png", "not a picture at all");
    // The PNG signature and header chunk take 33 bytes, so the cut falls just after them, before
    // any pixel data.
    WriteBytes(folder / "cut.png", bytes.substr(0, 40));
    std::string corrupt = bytes;
    // Leaves the signature and header at the front and the 12-byte end chunk alone. The file is
    // still recognised as a PNG, and the damage lies in between.
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i) {
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
    }
    WriteBytes(folder / "corrupt.png", corrupt);

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"missing.png", ""},
        {"text.png", "not a PNG file"},
        {"cut.png", "damaged PNG"},
        {"corrupt.png", "damaged PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RgbaImage read;
        const Status status = ImageFile::ReadPng(folder / c.file, read);
        EXPECT_FALSE(status.IsOk());
        EXPECT_THAT(status.Error(), AllOf(HasSubstr((folder / c.file).string()), HasSubstr(c.reason)));
        std::shared_ptr<Texture> texture;
        EXPECT_FALSE(ImageFile::LoadTexture(folder / c.file, texture).IsOk());
        EXPECT_EQ(texture, nullptr);
    }
}

TEST(ImageFileTest, WritingAnEmptyOrInconsistentPictureFails) {
    test::TempFolder folder;
    RgbaImage inconsistent = Sample();
    // Leaves 23 bytes where 3 x 2 pixels of four channels need 24.
    inconsistent.Pixels.pop_back();
    for (const RgbaImage& image : {RgbaImage{}, inconsistent}) {
        const Status status = ImageFile::WritePng(folder / "bad.png", image);
        EXPECT_THAT(status.Error(), HasSubstr("bad.png"));
    }
    // The folder started empty, so this shows that a refused picture leaves no partial file.
    EXPECT_FALSE(std::filesystem::exists(folder / "bad.png"));
}

} // namespace
} // namespace engine
