#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Camera;

/// Where a root canvas draws. Both cover the whole screen and draw in the overlay; camera
/// canvases sit under every overlay canvas and show only while their camera is active.
enum class CanvasRenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

/// How canvas units turn into pixels.
enum class CanvasScaleMode : std::uint8_t {
    ConstantPixelSize,   ///< ScaleFactor() pixels per unit
    ScaleWithScreenSize, ///< the reference resolution fits the screen, blending width and height
};

/// The root of a tree of UI elements. Shown = the component is enabled and its object active.
/// A canvas with no Canvas above it is a root canvas: it covers the screen, has a sort order and a
/// scale; a canvas below another is a nested canvas whose only job is to show or hide its subtree
/// (it draws in its parent canvas's order, inside its own RectTransform).
///
/// Root canvases draw in this order, later on top, and take pointer hits in the reverse order:
/// camera canvases before overlay canvases, then increasing SortingOrder, then creation order.
class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    /// Reference resolution of the game's phone layouts.
    static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{1280.0f, 720.0f};

    /// Root canvases that are shown, in draw order (bottom first). Recomputed on each call.
    [[nodiscard]] static std::vector<Canvas*> ShownRootCanvases();
    /// Every enabled canvas (root or nested), in the order they were enabled.
    [[nodiscard]] static std::span<Canvas* const> EnabledCanvases() noexcept;

    /// True when no Canvas sits on any parent object.
    [[nodiscard]] bool IsRootCanvas() const;
    /// The root canvas this canvas belongs to (itself for a root canvas).
    [[nodiscard]] Canvas& RootCanvas();
    /// Shown, and for a root canvas in camera mode its camera (if any) active and enabled; for a
    /// nested canvas, every canvas up to the root shown as well.
    [[nodiscard]] bool IsShown() const;

    /// Root canvases only: larger draws on top.
    [[nodiscard]] int SortingOrder() const noexcept { return m_SortingOrder; }
    void SetSortingOrder(int order) noexcept { m_SortingOrder = order; }
    [[nodiscard]] CanvasRenderMode RenderMode() const noexcept { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode) noexcept { m_RenderMode = mode; }
    /// The camera of ScreenSpaceCamera mode; none draws like an overlay canvas.
    [[nodiscard]] Camera* WorldCamera() const noexcept { return m_WorldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    /// World units in front of the camera where a camera canvas stands (kept for world placement).
    [[nodiscard]] float PlaneDistance() const noexcept { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) noexcept { m_PlaneDistance = distance; }

    [[nodiscard]] CanvasScaleMode ScaleMode() const noexcept { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode mode) noexcept { m_ScaleMode = mode; }
    /// The layout's design size in canvas units for ScaleWithScreenSize [Limit: > 0 each].
    [[nodiscard]] const Vec2& ReferenceResolution() const noexcept { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vec2& resolution);
    /// 0 fits the width, 1 the height, in between blends them logarithmically; clamped to 0..1.
    [[nodiscard]] float MatchWidthOrHeight() const noexcept { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) noexcept;
    /// Pixels per canvas unit of ConstantPixelSize [Limit: > 0].
    void SetConstantScaleFactor(float factor);

    /// Pixels per canvas unit at the current screen size (root canvases).
    [[nodiscard]] float ScaleFactor() const noexcept;
    /// The canvas area in canvas units, (0, 0) bottom-left: the screen divided by the scale factor.
    [[nodiscard]] Rect CanvasRect() const noexcept;
    /// Order among root canvases of the same mode and sorting order (creation order).
    [[nodiscard]] std::uint64_t CreationIndex() const noexcept { return m_CreationIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister() noexcept;

    int m_SortingOrder = 0;
    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_WorldCamera;
    float m_PlaneDistance = 100.0f;
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 m_ReferenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float m_MatchWidthOrHeight = 0.5f;
    float m_ConstantScaleFactor = 1.0f;
    std::uint64_t m_CreationIndex;
    bool m_Registered = false;
};

} // namespace engine
