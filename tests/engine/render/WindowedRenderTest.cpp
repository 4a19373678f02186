/*
 * Renders a small scene through a real window and graphics backend, then judges the picture by
 * sampled pixels with wide margins, since exact colours may vary between drivers. The fixture
 * opens the window, builds the renderer on it and registers that with the engine; teardown undoes
 * this in reverse. Within the test, overlay content and the screenshot request have to be queued
 * before Step, and the results are read after it.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace engine {
namespace {

// Needs a display (run under xvfb-run); skipped without one, which is what headless CI machines have.
class WindowedRenderTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, but googletest still calls
    // TearDown, so that has to cope with pointers that were never set.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            GTEST_SKIP() << "no display";
        }
        const Status opened = Window::Create({.Title = "render test", .Width = 320, .Height = 200}, m_Window);
        if (!opened) {
            GTEST_SKIP() << opened.Error();
        }
        ASSERT_TRUE(Renderer::CreateWindowed(*m_Window, m_Renderer).IsOk());
        m_Engine.AddSystem(*m_Renderer);
    }
    void TearDown() override {
        // Null when SetUp stopped before the renderer was created.
        if (m_Renderer) {
            m_Engine.RemoveSystem(*m_Renderer);
        }
        // The renderer goes before the window it was created on.
        m_Renderer.reset();
        m_Window.reset();
        Screen::Reset();
    }

    // Expects four bytes per pixel, with row 0 at the top. At width 320, the pixel x = 10, y = 190
    // starts at (190 · 320 + 10) · 4 = 243240. Nothing checks the range, so callers must stay
    // inside the picture.
    std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int yFromTop) {
        const std::size_t at = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    Engine m_Engine;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Renderer> m_Renderer;
};

TEST_F(WindowedRenderTest, DrawsSkyLitMeshesOverlayAndWritesAScreenshot) {
    EXPECT_EQ(Screen::Width(), m_Window->Width());
    SceneObject& cameraObject = m_Engine.CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    SceneObject& sun = m_Engine.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    SceneObject& box = m_Engine.CreateObject("Box");
    box.GetTransform().SetPosition({0, 0, 5});
    box.GetTransform().SetEulerAngles({20, 30, 0});
    Material red;
    red.Color = {0.9f, 0.1f, 0.1f, 1.0f};
    box.AddComponent<MeshRenderer>(Mesh::Box(Vec3(1.5f)), red);
    // A scope-style camera rendering into a target that the overlay then shows in a corner.
    SceneObject& scopeObject = m_Engine.CreateObject("Scope");
    Camera& scope = scopeObject.AddComponent<Camera>();
    scope.SetDepth(-1.0f);
    scope.SetClearFlags(CameraClearFlags::SolidColor);
    // The scope clears to pure blue, which gives the corner check below a known colour.
    scope.SetBackgroundColor({0, 0, 1, 1});
    const auto target = RenderTarget::Create(64, 64);
    scope.SetTargetTexture(target);
    m_Renderer->GetOverlay().AddSprite({0, 0, 40, 40}, target->ColorTexture(), Vec4(1));
    const std::shared_ptr<Font> font = Font::Default();
    ASSERT_NE(font, nullptr);
    m_Renderer->GetOverlay().AddText(*font, "Bulwark", {200, 180}, 16.0f, {1, 1, 0, 1});

    // The process id keeps test processes that run at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("bulwark-render-test-" + std::to_string(::getpid()) + ".png");
    // Clears any leftover, so finding the file later proves that this run wrote it.
    std::filesystem::remove(path);
    // The request is only queued here; the picture is written during the next Step, which is why
    // the result is checked after it.
    ASSERT_TRUE(m_Renderer->RequestScreenshot(path.string()).IsOk());
    m_Window->PollEvents();
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(m_Renderer->LastScreenshotResult().IsOk()) << m_Renderer->LastScreenshotResult().Error();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream png(path, std::ios::binary);
    char signature[4] = {};
    png.read(signature, 4);
    // A PNG file starts with one non-text byte followed by these three letters, so the comparison
    // skips the first.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // Read the same picture back from the backend (overlay again, since it was cleared).
    m_Renderer->GetOverlay().AddSprite({0, 0, 40, 40}, target->ColorTexture(), Vec4(1));
    m_Engine.Step(1.0f / 60.0f);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_Renderer->Backend().ReadFrame(rgba, width, height));
    ASSERT_EQ(width, m_Window->Width());
    const auto center = PixelAt(rgba, width, width / 2, height / 2);
    // The bytes are promoted to int, so adding 40 cannot wrap. Lighting changes the brightness, so
    // only red's lead over green is checked.
    EXPECT_GT(center[0], center[1] + 40) << "the red box fills the middle";
    const auto top = PixelAt(rgba, width, width / 2, 2);
    EXPECT_GT(top[2], top[0]) << "sky at the top is blue-ish";
    // Overlay coordinates start at the bottom but rows count from the top. Row height − 10 lies
    // nine rows above the last one, inside the 40 pixel sprite.
    const auto corner = PixelAt(rgba, width, 10, height - 10);
    EXPECT_GT(corner[2], 200) << "the scope's blue picture shows in the bottom-left corner";
    EXPECT_LT(corner[0], 50);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Packs red, green and blue into one number and leaves alpha out. More than ten distinct
        // values rules out a blank or flatly filled frame.
        colours.insert(rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16));
    }
    EXPECT_GT(colours.size(), 10u);
    std::filesystem::remove(path);
}

} // namespace
} // namespace engine
