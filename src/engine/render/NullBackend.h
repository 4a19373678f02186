#pragma once

#include "engine/render/RenderBackend.h"

#include <span>
#include <vector>

namespace engine {

/// The headless backend: draws nothing, keeps what the last frame would have drawn (cameras in
/// order, the renderers each drew, overlay size) so tests can look at it. No screenshots.
class NullBackend final : public RenderBackend {
public:
    struct RecordedPass {
        CameraPass Pass;
        std::vector<const MeshRenderer*> Drawn;
        std::size_t ParticleQuads = 0; ///< billboard particles this pass would have drawn
    };

    [[nodiscard]] bool IsHeadless() const noexcept override { return true; }
    [[nodiscard]] int ScreenWidth() const noexcept override;
    [[nodiscard]] int ScreenHeight() const noexcept override;

    void BeginFrame(const FrameInfo& frame) override;
    void BeginCamera(const CameraPass& pass) override;
    void DrawMesh(const DrawItem& item) override;
    void DrawParticles(std::span<const ParticleVertex> quads) override;
    void EndCamera() override {}
    void DrawOverlay(const Overlay& overlay) override;
    [[nodiscard]] bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void EndFrame() override {}

    /// The last frame's camera passes, in drawing order.
    [[nodiscard]] std::span<const RecordedPass> LastPasses() const noexcept {
        return {m_Passes.data(), m_PassCount};
    }
    [[nodiscard]] const FrameInfo& LastFrame() const noexcept { return m_Frame; }
    [[nodiscard]] std::size_t LastOverlayQuads() const noexcept { return m_OverlayQuads; }
    [[nodiscard]] int FramesDrawn() const noexcept { return m_Frames; }

private:
    // Passes are reused from frame to frame so a long headless run does not allocate per frame.
    std::vector<RecordedPass> m_Passes;
    std::size_t m_PassCount = 0;
    FrameInfo m_Frame;
    std::size_t m_OverlayQuads = 0;
    int m_Frames = 0;
};

} // namespace engine
