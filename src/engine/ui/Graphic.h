#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Overlay;

/// What a UI element looks like once laid out: its rectangle on screen, the pixels per canvas unit
/// there, and the alpha of the canvas groups above it.
struct UiDrawContext {
    /// Pixels; for a turned element, its upright frame, which the overlay's transform turns.
    Rect ScreenRect;
    /// Pixels per canvas unit at the element (canvas scale × local scales).
    Vec2 Scale{1.0f, 1.0f};
    float Alpha = 1.0f;
};

/// Base of the visible UI elements (Image, Text): a colour, whether the element takes pointer
/// hits, and a tint that a button's transition sets. Lives on an object with a RectTransform
/// under a Canvas.
class Graphic : public Component {
public:
    /// Linear RGBA 0..1.
    [[nodiscard]] const Vec4& Color() const noexcept { return m_Color; }
    void SetColor(const Vec4& color) noexcept { m_Color = color; }
    /// Alpha of Color alone (tweens of alpha).
    void SetAlpha(float alpha) noexcept { m_Color.a = alpha; }
    /// True: the element takes pointer hits inside its rectangle and blocks what lies below.
    [[nodiscard]] bool RaycastTarget() const noexcept { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) noexcept { m_RaycastTarget = target; }

    /// Multiplies Color when drawn; set by a Selectable's colour-tint transition.
    [[nodiscard]] const Vec4& TintColor() const noexcept { return m_TintColor; }
    void SetTintColor(const Vec4& tint) noexcept { m_TintColor = tint; }

    /// The colour drawn: Color × tint, alpha also × the canvas groups' alpha.
    [[nodiscard]] Vec4 DrawColor(float groupAlpha) const noexcept;
    /// Whether a point hits this element laid out at `rect` (screen pixels, or both in the upright
    /// frame of a turned element).
    [[nodiscard]] virtual bool HitTest(const Rect& rect, const Vec2& point) const noexcept {
        return rect.Contains(point);
    }
    /// Adds the element to the overlay (the UiRenderer calls this in draw order).
    virtual void Draw(Overlay& overlay, const UiDrawContext& context) const = 0;

private:
    Vec4 m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 m_TintColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_RaycastTarget = true;
};

} // namespace engine
