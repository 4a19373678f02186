#pragma once

#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

/// What a camera does to its picture before drawing.
enum class CameraClearFlags : std::uint8_t {
    Sky,        ///< the sky gradient of RenderSettings, and depth
    SolidColor, ///< BackgroundColor, and depth
    DepthOnly,  ///< keep the colour of cameras drawn before (weapon cameras over the world)
    Nothing,    ///< keep colour and depth
};

/// A perspective view from its object's transform: looks along Forward with Up up (left-handed,
/// +X right, +Y up, +Z forward); scale is ignored. Active cameras draw every frame in Depth order,
/// each drawing the renderers whose layer is in its CullingMask, into its viewport Rect of the
/// screen or of its TargetTexture.
///
/// Coordinates: *viewport* points are normalized to the camera's rect, (0, 0) bottom-left,
/// (1, 1) top-right; *screen* points are pixels of the screen (or target), (0, 0) bottom-left, y up.
/// The z of both is the distance in world units in front of the camera along its Forward.
/// The maths is the same in headless runs (screen size from Screen).
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    /// The active camera tagged "MainCamera", else the first active one; nullptr when none.
    [[nodiscard]] static Camera* Main() noexcept;
    /// Active and enabled cameras, in the order they were enabled.
    [[nodiscard]] static std::span<Camera* const> ActiveCameras() noexcept;

    /// Vertical field of view in degrees; clamped to [1, 179].
    [[nodiscard]] float FieldOfView() const noexcept { return m_FieldOfView; }
    void SetFieldOfView(float degrees) noexcept;
    /// Near and far clip distances in world units; [Limit: 0 < near < far].
    [[nodiscard]] float NearClipPlane() const noexcept { return m_Near; }
    [[nodiscard]] float FarClipPlane() const noexcept { return m_Far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    /// Cameras draw in increasing depth; later cameras draw over earlier ones.
    [[nodiscard]] float Depth() const noexcept { return m_Depth; }
    void SetDepth(float depth) noexcept { m_Depth = depth; }
    /// One bit per SceneObject layer (bit n = layer n); all layers by default.
    [[nodiscard]] std::uint32_t CullingMask() const noexcept { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) noexcept { m_CullingMask = mask; }
    [[nodiscard]] bool DrawsLayer(int layer) const noexcept {
        return layer >= 0 && layer < 32 && ((m_CullingMask >> layer) & 1u) != 0;
    }
    [[nodiscard]] CameraClearFlags ClearFlags() const noexcept { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { m_ClearFlags = flags; }
    /// Colour for CameraClearFlags::SolidColor, linear RGBA.
    [[nodiscard]] const Vec4& BackgroundColor() const noexcept { return m_BackgroundColor; }
    void SetBackgroundColor(const Vec4& color) noexcept { m_BackgroundColor = color; }
    /// Normalized viewport on the screen or target, (0, 0, 1, 1) for all of it; clamped into 0..1.
    [[nodiscard]] const Rect& ViewportRect() const noexcept { return m_Rect; }
    void SetViewportRect(const Rect& rect) noexcept;
    /// The offscreen target this camera draws into; nullptr draws to the screen.
    [[nodiscard]] const std::shared_ptr<RenderTarget>& TargetTexture() const noexcept { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) noexcept { m_Target = std::move(target); }

    /// Pixel size of what the camera draws into: the target's, else the screen's.
    [[nodiscard]] Vec2 TargetSize() const noexcept;
    /// The viewport in pixels of the screen or target (bottom-left origin).
    [[nodiscard]] Rect PixelRect() const noexcept;
    [[nodiscard]] int PixelWidth() const noexcept;
    [[nodiscard]] int PixelHeight() const noexcept;
    /// Width / height of the viewport in pixels.
    [[nodiscard]] float Aspect() const noexcept;

    /// World → camera space (camera at the origin looking along +Z).
    [[nodiscard]] Mat4 ViewMatrix() const;
    /// Camera space → clip space (OpenGL depth range −1..1).
    [[nodiscard]] Mat4 ProjectionMatrix() const;

    /// The ray from the near plane through a screen point (pixels; z is ignored).
    [[nodiscard]] Ray ScreenPointToRay(const Vec3& screenPoint) const;
    /// The ray from the near plane through a viewport point (0..1; z is ignored).
    [[nodiscard]] Ray ViewportPointToRay(const Vec3& viewportPoint) const;
    /// A world point in screen pixels; z is its distance in front of the camera (negative behind).
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    /// A world point in viewport units; z as for WorldToScreenPoint.
    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;
    /// The world point at viewport (x, y) and z world units in front of the camera.
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
    /// The world point at screen pixel (x, y) and z world units in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    [[nodiscard]] Vec3 ScreenToViewportPoint(const Vec3& screenPoint) const;
    [[nodiscard]] Vec3 ViewportToScreenPoint(const Vec3& viewportPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space direction (z = 1) through a viewport point.
    [[nodiscard]] Vec3 CameraSpaceDirection(const Vec2& viewport) const;
    void Unregister() noexcept;

    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    float m_Depth = 0.0f;
    std::uint32_t m_CullingMask = 0xFFFFFFFFu;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Sky;
    Vec4 m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTarget> m_Target;
    bool m_Registered = false;
};

} // namespace engine
