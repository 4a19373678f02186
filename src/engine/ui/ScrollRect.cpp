/*
 * Moves a content rectangle inside a viewport by changing its anchored position. Pointer drags and
 * wheel steps move it directly, while OnFrame measures the drag's speed and, after release, runs
 * the glide, the spring back or the stop at the ends. These paths take a fresh GetLayout
 * measurement, work out a move in canvas units, and pass it through MoveContent, which drops the
 * disabled axes. EndOffset is the shared rule for where the ends are. Screen rectangles are in
 * pixels, so differences between them are divided by Layout::Scale before they touch the anchored
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Below this many canvas units per second the glide stops.
constexpr float STOP_SPEED = 1.0f;
// How fast the drag velocity estimate follows the pointer (per second).
constexpr float VELOCITY_FOLLOW = 10.0f;

// A critically damped spring from `current` to `target` taking about `seconds`; `velocity` carries
// over between frames so the content eases in instead of stopping with a jolt.
float Spring(float current, float target, float& velocity, float seconds, float dt) {
    // A shorter time gives a stiffer spring. At 0.1 seconds omega is 20, so a 0.016 s frame has x
    // = 0.32 and decay of about 0.726; content at rest 100 units away moves about 4 units in that
    // first frame and leaves with a velocity near 465.
    const float omega = 2.0f / seconds;
    const float x = omega * dt;
    // Approximates exp(-x) with a polynomial; the result stays between 0 and 1 for any positive
    // dt, so a long frame cannot make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// How far content pulled `overshoot` units past an end is shown to go: less and less, never
// more than the viewport's size.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Grows almost linearly at first and flattens towards viewSize: with a 400 unit view, a pull
    // of 100 shows about 48.
    const float shown = (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(shown, overshoot);
}

} // namespace

void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content;
    // New content starts at rest, and the stored position is its own, so the first speed
    // measurement does not include the distance between the old and new content.
    m_Velocity = Vec2(0.0f);
    if (content) {
        m_PreviousPosition = content->AnchoredPosition();
    }
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = viewport;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = m_Viewport.Get()) {
        return viewport;
    }
    return GetSceneObject().GetComponent<RectTransform>();
}

void ScrollRect::SetElasticity(float seconds) {
    // Written as a negated comparison so that NaN is rejected too. Spring divides by this value,
    // so zero must not get in; where asserts are compiled out, the old value simply stays.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        assert(false && "elasticity must be positive");
        return;
    }
    m_Elasticity = seconds;
}

void ScrollRect::SetDecelerationRate(float rate) {
    if (std::isfinite(rate)) {
        m_DecelerationRate = std::clamp(rate, 0.0f, 1.0f);
    }
}

void ScrollRect::SetScrollSensitivity(float units) {
    if (std::isfinite(units)) {
        m_ScrollSensitivity = std::max(0.0f, units);
    }
}

Vec2 ScrollRect::AxisMask() const noexcept {
    return {m_Horizontal ? 1.0f : 0.0f, m_Vertical ? 1.0f : 0.0f};
}

bool ScrollRect::GetLayout(Layout& layout) const {
    const RectTransform* content = m_Content.Get();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) {
        return false;
    }
    layout.Content = content->ScreenRect();
    layout.View = viewport->ScreenRect();
    // Screen size over own size is the parent's scale times the content's own local scale.
    const Rect local = content->GetRect();
    const Vec3& own = content->GetSceneObject().GetTransform().LocalScale();
    // Each of these is a divisor below. A false return makes callers leave the content where it
    // is.
    if (local.Width == 0.0f || local.Height == 0.0f || own.x == 0.0f || own.y == 0.0f) {
        return false;
    }
    // For example, content 200 units wide with a local scale of 2 that covers 800 pixels gives 2
    // pixels per unit. The content's own scale is divided out because its anchored position is
    // measured in the parent's units.
    layout.Scale = {layout.Content.Width / std::abs(local.Width * own.x),
                    layout.Content.Height / std::abs(local.Height * own.y)};
    return layout.Scale.x > 0.0f && layout.Scale.y > 0.0f;
}

Vec2 ScrollRect::EndOffset(const Layout& layout, const Vec2& move) const {
    Vec2 offset(0.0f);
    for (int i = 0; i < 2; ++i) {
        // Tests the position the content would have after `move`, so callers can correct a move
        // before making it.
        const float contentMin = (i == 0 ? layout.Content.X : layout.Content.Y) + move[i] * layout.Scale[i];
        const float contentSize = i == 0 ? layout.Content.Width : layout.Content.Height;
        const float viewMin = i == 0 ? layout.View.X : layout.View.Y;
        const float viewSize = i == 0 ? layout.View.Width : layout.View.Height;
        const float contentMax = contentMin + contentSize;
        const float viewMax = viewMin + viewSize;
        float pixels = 0.0f;
        if (contentSize <= viewSize) {
            // Content that fits rests at the start: the left edge, the top edge.
            pixels = i == 0 ? viewMin - contentMin : viewMax - contentMax;
        } else if (contentMin > viewMin) {
            // A gap has opened before the content's start. With the view at 0, the content at 30
            // pixels and a scale of 2, the offset is -15 units.
            pixels = viewMin - contentMin;
        } else if (contentMax < viewMax) {
            pixels = viewMax - contentMax;
        }
        offset[i] = pixels / layout.Scale[i];
    }
    return offset * AxisMask();
}

void ScrollRect::MoveContent(const Vec2& move) {
    if (RectTransform* content = m_Content.Get()) {
        content->SetAnchoredPosition(content->AnchoredPosition() + move * AxisMask());
    }
}

Vec2 ScrollRect::NormalizedPosition() const {
    Layout layout;
    if (!GetLayout(layout)) {
        return Vec2(0.0f);
    }
    const Vec2 range{layout.Content.Width - layout.View.Width, layout.Content.Height - layout.View.Height};
    // With the view at 0 and 400 wide, and content at -150 and 1000 wide, the shift of 150 over a
    // range of 600 reads 0.25.
    const Vec2 shift{layout.View.X - layout.Content.X, layout.View.Y - layout.Content.Y};
    return {range.x > 0.0f ? shift.x / range.x : 0.0f, range.y > 0.0f ? shift.y / range.y : 0.0f};
}

void ScrollRect::SetNormalizedPosition(const Vec2& position) {
    Layout layout;
    if (!GetLayout(layout) || !std::isfinite(position.x) || !std::isfinite(position.y)) {
        return;
    }
    const Vec2 wanted = glm::clamp(position, Vec2(0.0f), Vec2(1.0f));
    const Vec2 range{layout.Content.Width - layout.View.Width, layout.Content.Height - layout.View.Height};
    Vec2 move(0.0f);
    if (range.x > 0.0f) {
        // Inverts NormalizedPosition: in a 600 pixel range with the content at -150, asking for
        // 0.5 needs -300, a move of -150 pixels or -75 units at scale 2.
        move.x = (layout.View.X - wanted.x * range.x - layout.Content.X) / layout.Scale.x;
    }
    if (range.y > 0.0f) {
        move.y = (layout.View.Y - wanted.y * range.y - layout.Content.Y) / layout.Scale.y;
    }
    MoveContent(move);
    m_Velocity = Vec2(0.0f);
    // Keeps this jump out of the speed that OnFrame would otherwise measure during a drag.
    m_PreviousPosition = m_Content->AnchoredPosition();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!m_Content.Get()) {
        return;
    }
    m_Dragging = true;
    m_DragStartPointer = data.Position;
    m_DragStartContent = m_Content->AnchoredPosition();
    m_Velocity = Vec2(0.0f);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Layout layout;
    if (!m_Dragging || !GetLayout(layout)) {
        return;
    }
    const Vec2 current = m_Content->AnchoredPosition();
    // Measured from where the drag began, not from the last event, so the rubber resistance is
    // applied once to the whole pull and does not build up from event to event.
    const Vec2 target = m_DragStartContent + (data.Position - m_DragStartPointer) / layout.Scale * AxisMask();
    const Vec2 offset = EndOffset(layout, target - current);
    Vec2 shown = target + offset; // at the end where the target lies past it
    if (m_Movement == ScrollMovement::Elastic) {
        const Vec2 viewSize = Vec2(layout.View.Width, layout.View.Height) / layout.Scale;
        for (int i = 0; i < 2; ++i) {
            // The negated offset is how far the target lies past the end. A target 100 units too
            // far has offset -100, so in a 400 unit view the content is shown about 48 units past
            // the end.
            shown[i] += Rubber(-offset[i], viewSize[i]);
        }
    }
    MoveContent(shown - current);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
    // With inertia on, the velocity gathered during the drag stays, and OnFrame carries on from
    // it.
    if (!m_Inertia) {
        m_Velocity = Vec2(0.0f);
    }
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Layout layout;
    if (!GetLayout(layout)) {
        return;
    }
    Vec2 steps = data.ScrollDelta;
    if (m_Horizontal && !m_Vertical && steps.x == 0.0f) {
        steps.x = -steps.y; // a plain wheel scrolls a horizontal-only view
    }
    // Turning away (+y) shows what is above, so the content goes down; tilting right shows
    // what is to the right, so it goes left.
    Vec2 move = -steps * m_ScrollSensitivity * AxisMask();
    // Shortens the step at an end: a move of -20 with only 15 units left gets +5 and becomes -15.
    move += EndOffset(layout, move);
    MoveContent(move);
    // Ends a running glide, which would otherwise carry on from the new position.
    m_Velocity = Vec2(0.0f);
}

void ScrollRect::OnFrame() {
    RectTransform* content = m_Content.Get();
    const float dt = Time::UnscaledDeltaTime();
    Layout layout;
    if (!content || !(dt > 0.0f) || !GetLayout(layout)) {
        return;
    }
    const Vec2 start = content->AnchoredPosition();
    if (m_Dragging) {
        if (m_Inertia) {
            const Vec2 frameVelocity = (start - m_PreviousPosition) / dt;
            // Blends a share of this frame's speed into the estimate, 0.16 for a 0.016 s frame,
            // which evens out jerky input. The cap at 1 prevents overshooting in frames longer
            // than 0.1 s. Holding the pointer still lets the estimate fade, so a later release
            // glides little.
            m_Velocity = glm::mix(m_Velocity, frameVelocity, std::min(1.0f, dt * VELOCITY_FOLLOW));
        }
        m_PreviousPosition = start;
        return;
    }
    const Vec2 offset = EndOffset(layout, Vec2(0.0f));
    Vec2 position = start;
    for (int i = 0; i < 2; ++i) {
        if (AxisMask()[i] == 0.0f) {
            m_Velocity[i] = 0.0f;
        } else if (m_Movement == ScrollMovement::Elastic && offset[i] != 0.0f) {
            position[i] = Spring(position[i], position[i] + offset[i], m_Velocity[i], m_Elasticity, dt);
        } else if (m_Inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: two half-second
            // frames leave the same share as one full second. A rate of 0 stops at once and 1
            // never slows.
            m_Velocity[i] *= std::pow(m_DecelerationRate, dt);
            if (std::abs(m_Velocity[i]) < STOP_SPEED) {
                m_Velocity[i] = 0.0f;
            }
            position[i] += m_Velocity[i] * dt;
        } else {
            m_Velocity[i] = 0.0f;
        }
    }
    if (m_Movement == ScrollMovement::Clamped) {
        // The layout was measured before this frame's move, so the planned move is passed along to
        // test the final position.
        const Vec2 clamp = EndOffset(layout, position - start);
        position += clamp;
        for (int i = 0; i < 2; ++i) {
            if (clamp[i] != 0.0f) {
                // Only the axis that met an end stops; the other keeps gliding.
                m_Velocity[i] = 0.0f;
            }
        }
    }
    MoveContent(position - start);
    m_PreviousPosition = content->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    // Drag events that still arrive are ignored until a new drag begins, and enabling the
    // component again does not resume an old glide.
    m_Dragging = false;
    m_Velocity = Vec2(0.0f);
}

} // namespace engine
