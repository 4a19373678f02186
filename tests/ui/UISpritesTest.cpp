/*
 * Checks how UISprites turns the picture list and PNG files under the asset root into one atlas,
 * and what lookups answer for good, unknown and not yet loaded names. The asset root and the
 * loaded sprites are global state, so the fixture unloads on both sides of each test. The tests
 * load the game's real pictures, except the bad data test, which writes its own small folder and
 * expects the load to fail.
 */
#include "ui/UISprites.h"

#include "core/LogCapture.h"
#include "engine/resources/TempAssets.h"

#include "engine/platform/Paths.h"
#include "engine/render/ImageFile.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace bulwark::test {
namespace {

using engine::test::TempAssets;
using nlohmann::json;
using ::testing::AllOf;
using ::testing::HasSubstr;

class UISpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        // Unloading here too means a test starts with no sprites even if earlier code left some
        // loaded; the test of lookups before loading depends on it.
        UISprites::Unload();
    }
    void TearDown() override { UISprites::Unload(); }
};

// The texel of `sprite` at pixel (x, y) of its picture, y from the top, found through its UVs.
const std::uint8_t* SpriteTexel(const engine::Sprite& sprite, int x, int y) {
    const engine::Texture& page = *sprite.Texture;
    // Rounded, not truncated: a product such as 63.9999 has to give texel 64, or the comparison
    // would be one column off.
    const int left = static_cast<int>(std::lround(sprite.Uv.X * static_cast<float>(page.Width())));
    // V grows upwards while rows count from the top, so the sprite's first row comes from YMax:
    // 0.75 on a page 256 high gives (1 - 0.75) * 256 = row 64.
    const int top = static_cast<int>(std::lround((1.0f - sprite.Uv.YMax()) * static_cast<float>(page.Height())));
    return &page.Pixels()[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(page.Width()) +
                           static_cast<std::size_t>(left + x)) * 4];
}

TEST_F(UISpritesTest, TheGamesPicturesLoadIntoOneAtlas) {
    UISprites::Load();
    const engine::Sprite coin = UISprites::Get("Coin");
    // Fatal on failure, because SpriteTexel later dereferences the coin's texture.
    ASSERT_FALSE(coin.IsEmpty());
    EXPECT_EQ(coin.Size, engine::Vec2(128.0f, 128.0f));
    for (const char* name : {"WeaponHandgun", "WeaponShotgun", "WeaponSmg", "WeaponAssaultRifle", "WeaponSniperRifle",
                             "WeaponMachineGun", "turret_gun", "turret_cannon", "turret_propelled", "turret_rocket",
                             "PrizeMoney", "PrizeCrate", "Lock", "Check", "StageCompleted", "StageOpen", "StageLocked",
                             "ButtonBackground", "PanelBackground", "PanelBorder", "ToggleOn", "ToggleOff",
                             "SliderHandle", "ArrowLeft", "ArrowRight", "Back", "Settings", "Close", "Star", "Plus",
                             "Play"}) {
        SCOPED_TRACE(name);
        const engine::Sprite sprite = UISprites::Get(name);
        ASSERT_FALSE(sprite.IsEmpty());
        EXPECT_EQ(sprite.Texture, coin.Texture) << "one atlas page for every picture";
    }
    // A picture that is not square would show width and height being swapped.
    EXPECT_EQ(UISprites::Get("WeaponSniperRifle").Size, engine::Vec2(256.0f, 128.0f));
    EXPECT_EQ(UISprites::Border("ButtonBackground"), engine::Vec4(24.0f));
    EXPECT_EQ(UISprites::Border("Coin"), engine::Vec4(0.0f));

    // The atlas shows the file's pixels where the sprite's UVs point.
    engine::RgbaImage file;
    ASSERT_TRUE(engine::ImageFile::ReadPng(engine::Resources::Root() / "UI/Sprites/Coin.png", file).IsOk());
    // The off-centre points catch a flipped picture: in 128 rows, row 120 would read row 7 upside
    // down, and column 10 would read column 117 mirrored.
    for (const auto& [x, y] : {std::pair{64, 64}, std::pair{10, 64}, std::pair{64, 120}}) {
        EXPECT_EQ(std::memcmp(SpriteTexel(coin, x, y), &file.Pixels[file.Offset(x, y)], 4), 0) << x << "," << y;
    }
}

TEST_F(UISpritesTest, AMissingNameGivesAnEmptySpriteAndOneErrorNamingIt) {
    UISprites::Load();
    // Created after Load, so it counts only what the lookups log.
    LogCapture log;
    EXPECT_TRUE(UISprites::Get("Cion").IsEmpty());
    EXPECT_TRUE(UISprites::Get("Cion").IsEmpty());
    EXPECT_FALSE(UISprites::Has("Cion"));
    EXPECT_EQ(UISprites::Border("Cion"), engine::Vec4(0.0f));
    EXPECT_EQ(log.Count("UI sprite \"Cion\" does not exist"), 1U);
    // Four lookups, one error: the repeated Get, Has and Border add none.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1U);
}

TEST_F(UISpritesTest, BeforeLoadingEveryNameIsMissing) {
    LogCapture log;
    EXPECT_TRUE(UISprites::Get("Coin").IsEmpty());
    EXPECT_EQ(log.Count("UI sprite \"Coin\" does not exist (the UI sprites are not loaded)"), 1U);
}

// The file name follows from the name: "Dot" asks for Dot.png.
json Entry(const std::string& name, int width, int height, json border = {0, 0, 0, 0}) {
    return {{"name", name}, {"file", name + ".png"}, {"size", {width, height}}, {"border", std::move(border)}};
}

TEST_F(UISpritesTest, BadDataStopsTheLoadNamingTheFileAndTheField) {
    const struct {
        const char* label;
        json sprites;
        const char* message;
    } cases[] = {
        {"missing picture", json::array({Entry("Gone", 8, 8)}), "sprites[0].file: "},
        {"wrong size", json::array({Entry("Dot", 16, 8)}), "sprites[0].size: [16, 8], but "},
        {"damaged picture", json::array({Entry("Broken", 8, 8)}), "Broken.png: not a PNG file"},
        {"border too wide", json::array({Entry("Dot", 8, 8, {5, 0, 4, 0})}), "sprites[0].border: [5, 0, 4, 0] does not fit a 8x8"},
        {"name twice", json::array({Entry("Dot", 8, 8), Entry("Dot", 8, 8)}), "sprites[1].name: \"Dot\" is listed twice"},
        {"no size", json::array({{{"name", "Dot"}, {"file", "Dot.png"}}}), "sprites[0].size: missing required field"},
        {"too large for the atlas", json::array({Entry("Wide", 2047, 1)}), "\"Wide\" (2047x1 and 2 px padding) is larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempAssets assets;
        assets.Write("UI/Sprites/Sprites", {{"sprites", c.sprites}});
        const std::filesystem::path folder = engine::Resources::Root() / "UI/Sprites";
        // Dot and Wide really have 8x8 and 2047x1 pixels, so their cases fail only for the listed
        // reason. Gone.png is not written at all.
        ASSERT_TRUE(engine::ImageFile::WritePng(folder / "Dot.png", engine::RgbaImage::Blank(8, 8)).IsOk());
        ASSERT_TRUE(engine::ImageFile::WritePng(folder / "Wide.png", engine::RgbaImage::Blank(2047, 1)).IsOk());
        std::ofstream(folder / "Broken.png") << "text";

        const std::string error = TempAssets::ErrorOf([] { UISprites::Load(); });
        EXPECT_THAT(error, AllOf(HasSubstr((folder / "Sprites.json").string()), HasSubstr(c.message)));
        // Nothing of a failed load stays: in the "name twice" case the first Dot entry was valid
        // by itself.
        EXPECT_FALSE(UISprites::Has("Dot"));
    }
}

} // namespace
} // namespace bulwark::test
