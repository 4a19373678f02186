#pragma once

#include "engine/math/Math.h"
#include "engine/render/Overlay.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class SceneObject;

/// Maps a rectangle in a parent's local space (canvas units) to screen pixels: screen = Offset +
/// Scale × local. Scale carries the canvas scale factor and the objects' local scales. Below a
/// turned element the map is screen = Offset + Linear × local instead, and Scale holds the lengths
/// of Linear's columns (pixels per canvas unit along the element's own axes).
struct UiMapping {
    Vec2 Scale{1.0f, 1.0f};
    Vec2 Offset{0.0f, 0.0f};
    bool Rotated = false;
    glm::mat2 Linear{1.0f};

    [[nodiscard]] Vec2 Apply(const Vec2& point) const noexcept {
        return Rotated ? Offset + Linear * point : Offset + Scale * point;
    }
    /// The rectangle on screen, with positive width and height even under negative scales; the
    /// bounding box of the turned rectangle when Rotated.
    [[nodiscard]] Rect Apply(const Rect& rect) const noexcept;
    /// For a Rotated map: `rect` in the element's upright frame (pixels, Scale applied) ...
    [[nodiscard]] Rect FrameRect(const Rect& rect) const noexcept;
    /// ... and the map from that frame onto the screen.
    [[nodiscard]] OverlayTransform FrameToScreen() const noexcept;
};

/// The rectangle of a UI element, laid out against its parent's rectangle: anchors (fractions of
/// the parent, 0..1, min = bottom-left, max = top-right), a pivot (fraction of its own rectangle)
/// and, in canvas units, the anchored position (pivot from the anchor reference point) and the
/// size delta (size beyond the anchors' span). Point anchors (min = max) give a fixed-size
/// element; spread anchors stretch it with the parent. The object's Transform local scale (x, y)
/// scales, and its local Z rotation (degrees, counter-clockwise) turns, the element and its
/// children about the pivot; the Transform's position and X / Y rotation are not used. Layout
/// (anchors, layout groups, fitters) works on the upright rectangles and ignores rotation.
/// The rectangle of a root canvas's object is the whole canvas, whatever its anchors say.
/// Objects under a canvas without a RectTransform take their parent's rectangle.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// The RectTransform of `object`, added when it has none (code layout helper).
    static RectTransform& Of(SceneObject& object);

    [[nodiscard]] const Vec2& AnchorMin() const noexcept { return m_AnchorMin; }
    [[nodiscard]] const Vec2& AnchorMax() const noexcept { return m_AnchorMax; }
    void SetAnchorMin(const Vec2& anchor) noexcept { m_AnchorMin = anchor; }
    void SetAnchorMax(const Vec2& anchor) noexcept { m_AnchorMax = anchor; }
    /// Both anchors at once.
    void SetAnchors(const Vec2& min, const Vec2& max) noexcept {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    [[nodiscard]] const Vec2& Pivot() const noexcept { return m_Pivot; }
    void SetPivot(const Vec2& pivot) noexcept { m_Pivot = pivot; }
    /// Canvas units from the anchor reference point to the pivot.
    [[nodiscard]] const Vec2& AnchoredPosition() const noexcept { return m_AnchoredPosition; }
    void SetAnchoredPosition(const Vec2& position) noexcept { m_AnchoredPosition = position; }
    /// Canvas units added to the span of the anchors (the whole size for point anchors).
    [[nodiscard]] const Vec2& SizeDelta() const noexcept { return m_SizeDelta; }
    void SetSizeDelta(const Vec2& size) noexcept { m_SizeDelta = size; }

    /// Stretches over the whole parent with `inset` canvas units kept free on every side.
    void StretchToParent(float inset = 0.0f) noexcept;
    /// Sets the size along one axis to `size` canvas units, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in its own space (canvas units), with (0, 0) at the pivot.
    [[nodiscard]] Rect GetRect() const;
    /// The rectangle in screen pixels, bottom-left origin, through the parents up to the canvas;
    /// for a turned element (or one below a turned parent) the bounding box of the turned
    /// rectangle. An element that is not under a canvas is laid out against the whole screen.
    [[nodiscard]] Rect ScreenRect() const;

    /// One layout step: this element's rectangle in its parent's local space, from the parent's
    /// rectangle in that same space.
    [[nodiscard]] Rect LocalRectIn(const Rect& parentRect) const noexcept;
    /// The mapping of this element's children, from the parent's mapping and this element's local
    /// rectangle (applies the Transform's local scale and Z rotation about the pivot).
    [[nodiscard]] UiMapping ChildMapping(const UiMapping& parentMapping, const Rect& localRect) const;

private:
    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{0.0f, 0.0f};
    Vec2 m_SizeDelta{100.0f, 100.0f};
};

} // namespace engine
