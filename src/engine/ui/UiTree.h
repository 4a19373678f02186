#pragma once

#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

/// One laid-out object of a canvas, with the state its canvas groups give it.
struct UiNode {
    SceneObject* Object = nullptr;
    Rect ScreenRect;
    /// Pixels per canvas unit at this object.
    Vec2 Scale{1.0f, 1.0f};
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    /// Inside a RectMask: drawn and hit only within Clip (screen pixels).
    bool Clipped = false;
    Rect Clip{};
    /// Turned (itself or by a parent): ScreenRect is the bounding box, FrameRect the rectangle in
    /// the element's upright frame (pixels) and FrameToScreen maps that frame onto the screen.
    bool Rotated = false;
    Rect FrameRect{};
    OverlayTransform FrameToScreen{};

    /// Whether a point lies inside the masks above this object.
    [[nodiscard]] bool ShowsPoint(const Vec2& point) const noexcept {
        return !Clipped || Clip.Contains(point);
    }
    /// The rectangle the graphics draw into and hit-test against: FrameRect when turned.
    [[nodiscard]] const Rect& DrawRect() const noexcept { return Rotated ? FrameRect : ScreenRect; }
    /// A screen point in the space of DrawRect; far outside it when the element has collapsed.
    [[nodiscard]] Vec2 ToDrawSpace(const Vec2& point) const noexcept;
};

/// Which objects of a canvas UiTree::Collect lists.
enum class UiCollectScope : std::uint8_t {
    Shown,      ///< what is drawn and hit: active objects outside hidden nested canvases
    Everything, ///< every object under the canvas, inactive and hidden ones too (tools, test hooks)
};

/// Lays out a root canvas: every active object under it that is not hidden by a disabled nested
/// canvas, in draw order (parents before children, children in order; later is on top).
/// Shared by drawing and pointer hits so both see the same rectangles and masks; layout groups
/// and fitters under the canvas are resolved first. Masks clip by the bounding box of a turned
/// mask's rectangle.
class UiTree {
public:
    /// Replaces `nodes` with the canvas's objects in draw order.
    static void Collect(Canvas& rootCanvas, std::vector<UiNode>& nodes,
                        UiCollectScope scope = UiCollectScope::Shown);
    /// The topmost graphic object of `nodes` that takes a hit at `point`, or nullptr.
    [[nodiscard]] static SceneObject* Raycast(const std::vector<UiNode>& nodes, const Vec2& point);
    /// Whether the object has an enabled Graphic that takes hits.
    [[nodiscard]] static bool HasRaycastTarget(const SceneObject& object);
};

} // namespace engine
