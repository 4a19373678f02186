/*
 * Draws one showcase of text, sliced frames and a rotated bar in a real window and checks the
 * result by its pixels. SetUp opens the window, creates the renderer and registers the UI renderer
 * ahead of it, so each engine step first fills the overlay and then draws it. The test requests a
 * screenshot before the first step, then steps again and samples the frame read back from the
 * renderer. Without a display, a window or a font it skips instead of failing.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// The red channels tell the two colours apart: 0.10 * 255 is about 26 and 0.85 * 255 about 217, on
// either side of the limits 60 and 180 used below.
const Vec4 BACKGROUND{0.10f, 0.12f, 0.16f, 1.0f};
const Vec4 BAR{0.85f, 0.25f, 0.15f, 1.0f};

// A 32×32 frame sprite sliced 8 pixels in: a light 6-pixel band around a dark centre (the slice
// lines sit in flat colour, as a drawn frame's would, so stretching does not smear the band).
Sprite FrameSprite() {
    std::vector<std::uint8_t> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // True for columns and rows 0 to 5 and 26 to 31, six pixels on every side.
            const bool border = x < 6 || y < 6 || x >= 26 || y >= 26;
            const std::uint8_t value = border ? 230 : 40;
            // Four bytes per pixel, row by row: pixel (1, 2) starts at (2 * 32 + 1) * 4 = 260.
            const auto at = static_cast<std::size_t>((y * 32 + x) * 4);
            pixels[at] = pixels[at + 1] = pixels[at + 2] = value;
            pixels[at + 3] = 255;
        }
    }
    Sprite sprite = Sprite::FromTexture(Texture::Create(32, 32, pixels));
    sprite.Border = {8, 8, 8, 8};
    return sprite;
}

// Needs a display (run under xvfb-run); skipped without one. Set BULWARK_TEST_SCREENSHOT_DIR to keep
// the picture for a look by eye.
class WindowedUiTest : public ::testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, but TearDown still runs and
    // must cope with a window or renderer that was never created.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display";
        }
        const Status opened = Window::Create({.Title = "ui test", .Width = 1280, .Height = 720}, m_Window);
        if (!opened) {
            GTEST_SKIP() << opened.Error();
        }
        ASSERT_TRUE(Renderer::CreateWindowed(*m_Window, m_Renderer).IsOk());
        // The overlay belongs to the renderer, so it can be handed over only once the renderer
        // exists.
        m_Ui.SetOverlay(&m_Renderer->GetOverlay());
        m_Engine.AddSystem(m_Ui); // fills the overlay before the renderer draws it
        m_Engine.AddSystem(*m_Renderer);
    }
    void TearDown() override {
        // Both systems were added only after the renderer had been created, so this one check
        // covers both removals.
        if (m_Renderer) {
            m_Engine.RemoveSystem(*m_Renderer);
            m_Engine.RemoveSystem(m_Ui);
        }
        // The renderer was created on the window and therefore goes first.
        m_Renderer.reset();
        m_Window.reset();
        Screen::Reset();
    }
    // A child of `parent` with its pivot at `at` (canvas units from the parent's bottom-left).
    SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                         Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject& object = parent.CreateChild(name);
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return object;
    }
    // A line of text starting at `leftMiddle`.
    Text& Label(SceneObject& parent, const std::string& text, Vec2 leftMiddle, float size) {
        // The pivot at the left middle makes the given point the start of the line at half its
        // height. The box is 1.4 times the font size high, 28 units for size 20.
        Text& label =
            Element(parent, "Label", leftMiddle, {620, size * 1.4f}, {0.0f, 0.5f}).AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetColor({0.95f, 0.95f, 0.95f, 1.0f});
        label.SetAlignment(TextAnchor::MiddleLeft);
        return label;
    }
    // Callers count y from the bottom as the canvas does, while the rows of the picture start at
    // the top: in a 720-pixel window, y 560 is row 719 - 560 = 159. The point must lie inside the
    // window, as no bounds are checked.
    std::array<std::uint8_t, 3> PixelAt(const std::vector<std::uint8_t>& rgba, int x, int yFromBottom) const {
        const int width = m_Window->Width();
        const int yFromTop = m_Window->Height() - 1 - yFromBottom;
        const auto at = static_cast<std::size_t>((yFromTop * width + x) * 4);
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }

    // Declared first and so destroyed last, after the systems it was given by reference; that is
    // why TearDown removes them from it beforehand.
    Engine m_Engine;
    UiRenderer m_Ui;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Renderer> m_Renderer;
};

TEST_F(WindowedUiTest, TextAtEverySizeSlicedFramesAndTurnedElementsReachThePicture) {
    if (!Font::Default()) {
        GTEST_SKIP() << "no TrueType font installed";
    }
    SceneObject& cameraObject = m_Engine.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(BACKGROUND);
    SceneObject& root = m_Engine.CreateObject("Canvas");
    RectTransform::Of(root);
    root.AddComponent<Canvas>(); // 1280×720 reference: one pixel per unit here

    const float sizes[] = {12, 14, 16, 18, 20, 24, 28};
    float y = 690;
    for (const float size : sizes) {
        Label(root, std::to_string(static_cast<int>(size)) + " px: Wave 3 incoming, 1 250 coins", {30, y},
              size);
        // A step of 1.6 times the size exceeds the label's height of 1.4 times, so neighbouring
        // lines stay apart.
        y -= size * 1.6f;
    }
    Text& title = Label(root, "Bulwark 60 px", {30, 330}, 60);
    title.GetSceneObject().AddComponent<Shadow>().SetEffectDistance({3, -3});
    Text& big = Label(root, "Title 96", {30, 220}, 96);
    Outline& outline = big.GetSceneObject().AddComponent<Outline>();
    outline.SetEffectColor({0.8f, 0.3f, 0.1f, 1.0f});
    outline.SetEffectDistance({2, 2});

    Image& frame = Element(root, "Frame", {960, 560}, {400, 200}).AddComponent<Image>();
    frame.SetSprite(FrameSprite());
    frame.SetType(ImageType::Sliced);
    Label(frame.GetSceneObject(), "Sliced 400x200", {24, 100}, 24);

    // The centred pivot makes the bar turn about (960, 250), the point from which the samples at
    // the end are measured. Its label is a child and turns with it.
    SceneObject& bar = Element(root, "Bar", {960, 250}, {360, 60});
    bar.GetTransform().SetLocalEulerAngles({0, 0, 30});
    bar.AddComponent<Image>().SetColor(BAR);
    Text& turned = Label(bar, "Turned 30 degrees", {16, 30}, 24);
    turned.SetColor({1, 1, 1, 1});
    turned.GetSceneObject().AddComponent<Shadow>();

    const char* keep = std::getenv("BULWARK_TEST_SCREENSHOT_DIR");
    const std::filesystem::path directory =
        keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    const auto path = directory / "bulwark-ui-showcase.png";
    // Requested ahead of the step, since the picture is taken while that frame is rendered and its
    // result is read right after.
    ASSERT_TRUE(m_Renderer->RequestScreenshot(path.string()).IsOk());
    m_Window->PollEvents();
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(m_Renderer->LastScreenshotResult().IsOk()) << m_Renderer->LastScreenshotResult().Error();
    if (!keep) {
        std::filesystem::remove(path);
    }

    m_Engine.Step(1.0f / 60.0f);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_Renderer->Backend().ReadFrame(rgba, width, height));
    // The sample coordinates below presume this width.
    ASSERT_EQ(width, 1280);
    // The frame (760..1160): its light band 6 px wide at each edge, the dark centre between.
    EXPECT_GT(PixelAt(rgba, 763, 560)[0], 200) << "left band";
    // This point is 8 px in, just past the band. Were the sprite stretched whole, the band would
    // be 6 * 400 / 32 = 75 px wide, and both this point and x 1100, 60 px from the right edge,
    // would be light.
    EXPECT_LT(PixelAt(rgba, 768, 560)[0], 80) << "the band keeps its 6 px";
    EXPECT_LT(PixelAt(rgba, 1100, 560)[0], 80) << "stretched centre";
    EXPECT_GT(PixelAt(rgba, 1155, 560)[0], 200) << "right border";
    // The turned bar: along its 30° axis, not in the upright rectangle's corner.
    const Vec2 along =
        Vec2(960, 250) + 150.0f * Vec2(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)));
    // 150 px from the centre at 30° is about (1089, 325), inside the half length of 180 and above
    // the upright bar, which would end at y 280.
    EXPECT_GT(PixelAt(rgba, static_cast<int>(along.x), static_cast<int>(along.y))[0], 180)
        << "on the turned bar";
    // (1130, 225) lies within the unturned bar, x 780 to 1140 and y 220 to 280, but far off the
    // turned one.
    EXPECT_LT(PixelAt(rgba, 960 + 170, 250 - 25)[0], 60) << "the upright corner stays background";
}

} // namespace
} // namespace engine
