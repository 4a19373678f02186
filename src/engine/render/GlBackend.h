#pragma once

#include "engine/platform/Status.h"
#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine {

class Window;

/// The OpenGL 3.3 core backend drawing into a Window's context. Meshes and textures are uploaded
/// on first use and kept; per draw it sets a handful of uniforms. Main thread only.
class GlBackend final : public RenderBackend {
public:
    /// Compiles the shaders and sets up state in the window's current context.
    [[nodiscard]] static Status Create(Window& window, std::unique_ptr<GlBackend>& backend);
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;
    ~GlBackend() override;

    [[nodiscard]] bool IsHeadless() const noexcept override { return false; }
    [[nodiscard]] int ScreenWidth() const noexcept override;
    [[nodiscard]] int ScreenHeight() const noexcept override;

    void BeginFrame(const FrameInfo& frame) override;
    void BeginCamera(const CameraPass& pass) override;
    void DrawMesh(const DrawItem& item) override;
    void DrawParticles(std::span<const ParticleVertex> quads) override;
    void EndCamera() override;
    void DrawOverlay(const Overlay& overlay) override;
    [[nodiscard]] bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void EndFrame() override;

private:
    struct State;
    GlBackend(Window& window, std::unique_ptr<State> state);

    Window& m_Window;
    std::unique_ptr<State> m_State;
};

} // namespace engine
