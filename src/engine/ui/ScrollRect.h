#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>

namespace engine {

class RectTransform;

/// What happens when the content is pulled past an end of the viewport.
enum class ScrollMovement : std::uint8_t {
    Clamped, ///< the content stops at the ends
    Elastic, ///< it follows the pointer less and less, and springs back once let go
};

/// A viewport that shows part of a larger content rectangle and moves it with pointer drags and
/// the mouse wheel, horizontally and/or vertically. The viewport is the object's own rectangle
/// unless another is set; give it a RectMask so the content is clipped to it, and a Graphic
/// (a transparent Image will do) so drags that start between the content's elements reach it.
/// The content is moved through its anchored position. A drag that starts on a button inside
/// scrolls and takes the press from the button, so the button does not click. Frame times drive
/// the spring and the inertia: unscaled, so a paused game's menus still scroll.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// The moving rectangle (a child of the viewport, typically).
    void SetContent(RectTransform* content);
    [[nodiscard]] RectTransform* Content() const noexcept { return m_Content.Get(); }
    /// The clipping rectangle; none uses the object's own RectTransform.
    void SetViewport(RectTransform* viewport);
    [[nodiscard]] RectTransform* Viewport() const;

    [[nodiscard]] bool Horizontal() const noexcept { return m_Horizontal; }
    void SetHorizontal(bool enabled) noexcept { m_Horizontal = enabled; }
    [[nodiscard]] bool Vertical() const noexcept { return m_Vertical; }
    void SetVertical(bool enabled) noexcept { m_Vertical = enabled; }
    [[nodiscard]] ScrollMovement Movement() const noexcept { return m_Movement; }
    void SetMovement(ScrollMovement movement) noexcept { m_Movement = movement; }
    /// Seconds the elastic spring takes, roughly, to bring the content back [Limit: > 0].
    [[nodiscard]] float Elasticity() const noexcept { return m_Elasticity; }
    void SetElasticity(float seconds);
    /// Whether the content keeps gliding after a drag, slowing down.
    [[nodiscard]] bool Inertia() const noexcept { return m_Inertia; }
    void SetInertia(bool enabled) noexcept { m_Inertia = enabled; }
    /// Fraction of the gliding speed left after one second [Limit: 0..1].
    [[nodiscard]] float DecelerationRate() const noexcept { return m_DecelerationRate; }
    void SetDecelerationRate(float rate);
    /// Canvas units the content moves per wheel step [Limit: >= 0]. Turning the wheel away from
    /// the user moves the view towards the top (a horizontal-only view: towards the left end);
    /// the wheel stops at the ends in both movement modes.
    [[nodiscard]] float ScrollSensitivity() const noexcept { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float units);

    /// Where the view is over the content, per axis 0..1: x 0 shows the left end and 1 the right
    /// end, y 0 the bottom and 1 the top; beyond 0..1 while pulled past an end. An axis whose
    /// content fits the viewport reads 0.
    [[nodiscard]] Vec2 NormalizedPosition() const;
    /// Moves the content there (values clamped to 0..1) and stops any glide or spring.
    void SetNormalizedPosition(const Vec2& position);
    /// Canvas units per second the content glides at.
    [[nodiscard]] const Vec2& Velocity() const noexcept { return m_Velocity; }
    [[nodiscard]] bool IsDragging() const noexcept { return m_Dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    // The content and viewport on screen, and the pixels per canvas unit of the content's parent.
    struct Layout {
        Rect Content;
        Rect View;
        Vec2 Scale{1.0f, 1.0f};
    };
    [[nodiscard]] bool GetLayout(Layout& layout) const;
    // Canvas units to move the content by so that, moved first by `move`, it sits within the ends.
    [[nodiscard]] Vec2 EndOffset(const Layout& layout, const Vec2& move) const;
    // Moves the content by `move` canvas units along the enabled axes.
    void MoveContent(const Vec2& move);
    [[nodiscard]] Vec2 AxisMask() const noexcept;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    ScrollMovement m_Movement = ScrollMovement::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 20.0f;

    bool m_Dragging = false;
    Vec2 m_DragStartPointer{0.0f}; // pixels
    Vec2 m_DragStartContent{0.0f}; // anchored position
    Vec2 m_PreviousPosition{0.0f}; // anchored position at the previous frame
    Vec2 m_Velocity{0.0f};         // the glide's, and the spring's while it pulls the content back
};

} // namespace engine
