#pragma once

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Mesh;
class MeshRenderer;
struct ParticleVertex;
class Overlay;
class RenderTarget;

/// What stays the same for every camera of a frame.
struct FrameInfo {
    int Width = 0; ///< screen size in pixels
    int Height = 0;
    /// Unit vector towards the sun (opposite its travel) and its colour × intensity; black for none.
    Vec3 ToLight{0.0f, 1.0f, 0.0f};
    Vec3 LightColor{0.0f};
    RenderSettings Settings;
};

/// One camera's turn: where it draws, how it clears, and its matrices.
struct CameraPass {
    const Camera* Source = nullptr;
    RenderTarget* Target = nullptr; ///< nullptr: the screen
    int ViewportX = 0;              ///< pixels, bottom-left origin
    int ViewportY = 0;
    int ViewportWidth = 0;
    int ViewportHeight = 0;
    CameraClearFlags Clear = CameraClearFlags::Sky;
    Vec4 BackgroundColor{0.0f};
    Vec3 Position{0.0f};
    Mat4 View{1.0f};
    Mat4 Projection{1.0f};
    Mat4 ViewProjection{1.0f};
    /// World-space view rays: Forward + x × Right + y × Up for x, y in −1..1 span the viewport.
    Vec3 Forward{0.0f, 0.0f, 1.0f};
    Vec3 Right{1.0f, 0.0f, 0.0f};
    Vec3 Up{0.0f, 1.0f, 0.0f};
};

/// One mesh to draw in the current camera pass.
struct DrawItem {
    const engine::Mesh* Mesh = nullptr;
    const engine::Material* Material = nullptr;
    Mat4 Model{1.0f};
    const MeshRenderer* Source = nullptr;
};

/// Where the renderer's frame goes: OpenGL for a window, or nothing (headless) while the same
/// cameras, culling and draw lists run. Called in this order each frame: BeginFrame, then per
/// camera BeginCamera / DrawMesh... / DrawParticles / EndCamera, DrawOverlay, ReadFrame when a screenshot is due,
/// EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    [[nodiscard]] virtual bool IsHeadless() const noexcept = 0;
    /// Size of the screen the frame is drawn to, in pixels.
    [[nodiscard]] virtual int ScreenWidth() const noexcept = 0;
    [[nodiscard]] virtual int ScreenHeight() const noexcept = 0;

    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void BeginCamera(const CameraPass& pass) = 0;
    /// Opaque items come first in a pass, then transparent ones back to front.
    virtual void DrawMesh(const DrawItem& item) = 0;
    /// Camera-facing particle quads (four corners each, in order), after the meshes of the pass:
    /// blended, depth-tested, not writing depth. Backends that draw no particles ignore them.
    virtual void DrawParticles(std::span<const ParticleVertex> quads) { (void)quads; }
    virtual void EndCamera() = 0;
    virtual void DrawOverlay(const Overlay& overlay) = 0;
    /// The finished screen picture, RGBA8, top row first; false when there is none (headless).
    [[nodiscard]] virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    /// Shows the frame.
    virtual void EndFrame() = 0;
};

} // namespace engine
