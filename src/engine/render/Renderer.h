#pragma once

// Rendering, in short:
//
//   // Windowed (the app): open the window, then the renderer on its GL context.
//   std::unique_ptr<engine::Window> window;
//   if (const engine::Status status = engine::Window::Create({.Title = "Bulwark"}, window); !status) {
//       fmt::print(stderr, "{}\n", status.Error());   // e.g. "no display available (...)"
//       return 1;
//   }
//   std::unique_ptr<engine::Renderer> renderer;
//   if (const engine::Status status = engine::Renderer::CreateWindowed(*window, renderer); !status) { ... }
//
//   // Headless (--headless): no SDL video, no GL; set the screen size first (Screen::SetSize).
//   auto renderer = engine::Renderer::CreateHeadless();
//
//   engine.AddSystem(*renderer);                    // draws in the frame's render phase
//   while (!window->QuitRequested()) {
//       window->PollEvents();                       // quit, resize → Screen, pause, listeners
//       if (frame == screenshotFrame) {
//           (void)renderer->RequestScreenshot(path); // written at the end of this frame's render
//       }
//       engine.Step(dt);                            // renders and swaps buffers
//   }
//   // After the frame: renderer->LastScreenshotResult() says whether the PNG was written.
//
// Scenes add Camera, MeshRenderer and Light components; RenderSettings::Current() holds the
// ambient term, fog and sky; the UI draws through GetOverlay() before the render phase.
// Destroy the renderer before the window (it uses the window's GL context).

#include "engine/core/EngineSystem.h"
#include "engine/platform/Status.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Window;

/// Numbers of the last frame drawn.
struct RenderStats {
    int Cameras = 0;
    int DrawCalls = 0;
    int Culled = 0;
    std::size_t ParticleQuads = 0;
    std::size_t OverlayQuads = 0;
};

/// The render phase of the frame: every active camera in Depth order (stable for equal depths)
/// draws the active mesh renderers on its layers, opaque first, then transparent ones back to
/// front, then the live particle emitters on its layers (advanced by the frame's game time first); then the overlay; then a requested screenshot is written; then the frame is shown.
class Renderer final : public EngineSystem {
public:
    /// A renderer on the window's OpenGL context; fails with the reason (shader build, GL state).
    [[nodiscard]] static Status CreateWindowed(Window& window, std::unique_ptr<Renderer>& renderer);
    /// A renderer that draws nothing: same cameras and culling, screen size from Screen.
    [[nodiscard]] static std::unique_ptr<Renderer> CreateHeadless();

    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    [[nodiscard]] bool IsHeadless() const noexcept { return m_Backend->IsHeadless(); }
    [[nodiscard]] RenderBackend& Backend() noexcept { return *m_Backend; }
    /// The 2D draw list drawn over all cameras this frame (see Overlay).
    [[nodiscard]] Overlay& GetOverlay() noexcept { return m_Overlay; }
    [[nodiscard]] const RenderStats& Stats() const noexcept { return m_Stats; }

    /// Asks for a PNG of the next finished frame at `path` (overwritten). Fails at once in
    /// headless runs; a write failure shows in LastScreenshotResult and the log.
    [[nodiscard]] Status RequestScreenshot(std::string path);
    [[nodiscard]] bool ScreenshotPending() const noexcept { return !m_ScreenshotPath.empty(); }
    /// The outcome of the last screenshot written (ok before any).
    [[nodiscard]] const Status& LastScreenshotResult() const noexcept { return m_ScreenshotResult; }

    /// Draws one frame (the Engine calls this in its render phase).
    void OnRender() override;

private:
    struct Candidate {
        const MeshRenderer* Renderer;
        Mat4 Model;
        Vec3 Center;
        float Radius;
        int Layer;
    };
    struct Transparent {
        std::size_t Candidate;
        float Distance;
    };

    void CollectCandidates();
    void DrawCamera(const Camera& camera);
    void WriteScreenshot();

    std::unique_ptr<RenderBackend> m_Backend;
    Overlay m_Overlay;
    RenderStats m_Stats;
    std::string m_ScreenshotPath;
    Status m_ScreenshotResult;
    // Reused every frame so drawing allocates nothing once warm.
    std::vector<Camera*> m_Cameras;
    std::vector<Candidate> m_Candidates;
    std::vector<Transparent> m_Transparent;
    std::vector<std::uint8_t> m_ScreenshotPixels;
    std::vector<ParticleVertex> m_ParticleVertices;
};

} // namespace engine
