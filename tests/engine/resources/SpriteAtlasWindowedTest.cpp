/*
 * Draws a packed sprite through the real window, renderer and overlay, then reads the frame back
 * to check its orientation and edges. The picture is red above and blue below and shares its page
 * with green ones, so an upside-down sprite or a sample taken from a neighbour changes a colour
 * that the test reads. Without a display or a window the test is skipped rather than failed.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/resources/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace engine {
namespace {

RgbaImage Filled(int width, int height, std::array<std::uint8_t, 4> top, std::array<std::uint8_t, 4> bottom) {
    RgbaImage image = RgbaImage::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row 0 is the top of the picture. Integer division gives the middle row of an odd
            // height to the bottom colour.
            const auto& colour = y < height / 2 ? top : bottom;
            std::copy(colour.begin(), colour.end(), image.Pixels.begin() + static_cast<std::ptrdiff_t>(image.Offset(x, y)));
        }
    }
    return image;
}

// Needs a display (run under xvfb-run); skipped without one.
TEST(SpriteAtlasWindowedTest, ASpriteShowsItsPictureUprightWithoutItsNeighboursAtTheEdges) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    std::unique_ptr<Window> window;
    if (const Status opened = Window::Create({.Title = "atlas test", .Width = 200, .Height = 200}, window); !opened) {
        GTEST_SKIP() << opened.Error();
    }
    std::unique_ptr<Renderer> renderer;
    ASSERT_TRUE(Renderer::CreateWindowed(*window, renderer).IsOk());
    Engine engine;
    engine.AddSystem(*renderer);

    // Green neighbours on every side of the flag: any bleed at its edges would show.
    const std::array<std::uint8_t, 4> green{0, 255, 0, 255};
    SpriteAtlas atlas;
    ASSERT_TRUE(SpriteAtlas::Pack({{"Flag", Filled(16, 16, {255, 0, 0, 255}, {0, 0, 255, 255})},
                                   {"A", Filled(16, 16, green, green)}, {"B", Filled(16, 16, green, green)},
                                   {"C", Filled(18, 40, green, green)}},
                                  atlas, {.PageSize = 64, .Padding = 2, .MaxPages = 1})
                    .IsOk());
    const Sprite& flag = *atlas.Find("Flag");
    // The 16 texel flag is stretched to 160 pixels, ten per texel, so the outermost pixels sample
    // very close to the edge of its UV rectangle, where bleeding would appear first.
    renderer->GetOverlay().AddSprite({0, 0, 160, 160}, flag.Texture, Vec4(1), {.Uv = flag.Uv});
    engine.Step(1.0f / 60.0f);

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(renderer->Backend().ReadFrame(rgba, width, height));
    const auto pixel = [&](int x, int yFromBottom) {
        // The frame is read with its top row first, while the overlay counts y from the bottom. In
        // a frame 200 high, yFromBottom 120 is row 79.
        const std::size_t at = (static_cast<std::size_t>(height - 1 - yFromBottom) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) * 4;
        return std::array<int, 3>{rgba[at], rgba[at + 1], rgba[at + 2]};
    };
    EXPECT_EQ(pixel(80, 120), (std::array<int, 3>{255, 0, 0})) << "the picture's top row is on top";
    EXPECT_EQ(pixel(80, 40), (std::array<int, 3>{0, 0, 255}));
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{159, 0}, std::pair{0, 159}, std::pair{159, 159}, std::pair{80, 159},
                               std::pair{159, 80}}) {
        // Red and blue both have zero green, so one check serves both halves of the flag.
        EXPECT_EQ(pixel(x, y)[1], 0) << "no green at " << x << "," << y;
    }
    // The engine lets go of the renderer before it is destroyed, and the renderer goes before the
    // window it was created on.
    engine.RemoveSystem(*renderer);
    renderer.reset();
    window.reset();
    Screen::Reset();
}

} // namespace
} // namespace engine
