/*
 * Keeps a value within a range and mirrors it in a fill image and a handle. Pointer positions
 * become a fraction of the slider's rectangle, then a value, and end up in Set, which constrains
 * the value, updates the visuals and notifies listeners, in that order. Changes to the range,
 * direction or attached elements refresh the visuals directly, because they can alter the picture
 * while the value stays the same.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        return;
    }
    m_MinValue = minValue;
    // Constrain relies on the minimum not exceeding the maximum, as std::clamp requires.
    m_MaxValue = std::max(minValue, maxValue);
    Set(m_Value, true);
    // Set returns early if the value did not move, yet its fraction may have: 5 goes from 0.5 to
    // 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::Constrain(float value) const noexcept {
    const float clamped = std::clamp(value, m_MinValue, m_MaxValue);
    if (!m_WholeNumbers) {
        return clamped;
    }
    // Rounding may leave a fractional range; the nearest whole number inside it wins.
    const float rounded = std::round(clamped);
    if (rounded < m_MinValue) {
        // In 1.2..3, a value of 1.3 rounds to 1, below the range, so 2 is used. In 1.2..1.4 no
        // whole number fits and 1.3 stays as it is.
        return std::ceil(m_MinValue) <= m_MaxValue ? std::ceil(m_MinValue) : clamped;
    }
    if (rounded > m_MaxValue) {
        return std::floor(m_MaxValue) >= m_MinValue ? std::floor(m_MaxValue) : clamped;
    }
    return rounded;
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and never compare equal to the stored value.
    if (std::isnan(value)) {
        return;
    }
    const float constrained = Constrain(value);
    if (constrained == m_Value) {
        return;
    }
    m_Value = constrained;
    UpdateVisuals();
    if (notify) {
        // Runs last, so listeners see the new value and visuals, and one that sets the same value
        // again ends at the equality check above.
        m_OnValueChanged.Invoke(m_Value);
    }
}

float Slider::NormalizedValue() const noexcept {
    const float range = m_MaxValue - m_MinValue;
    return range > 0.0f ? (m_Value - m_MinValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isfinite(fraction)) {
        SetValue(m_MinValue + std::clamp(fraction, 0.0f, 1.0f) * (m_MaxValue - m_MinValue));
    }
}

void Slider::SetFillImage(Image* image) {
    m_FillImage = image;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_HandleRect = handle;
    UpdateVisuals();
}

float Slider::NormalizedValueAt(const Rect& rect, const Vec2& point) const noexcept {
    const float start = IsVertical() ? rect.Y : rect.X;
    const float length = IsVertical() ? rect.Height : rect.Width;
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float along = std::clamp(((IsVertical() ? point.y : point.x) - start) / length, 0.0f, 1.0f);
    // For a rectangle starting at 100 and 200 long, a point at 150 gives 0.25, or 0.75 when
    // reversed.
    return IsReversed() ? 1.0f - along : along;
}

void Slider::SetFromPointer(const Vec2& position) {
    if (IsInteractable()) {
        SetNormalizedValue(NormalizedValueAt(RectTransform::Of(GetSceneObject()).ScreenRect(), position));
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base call records the press and applies the tint before the value jumps to the pointer.
    Selectable::OnPointerDown(data);
    SetFromPointer(data.Position);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data.Position);
}

void Slider::UpdateVisuals() const {
    const float fraction = NormalizedValue();
    if (Image* fill = m_FillImage.Get()) {
        fill->SetType(ImageType::Filled);
        fill->SetFillMethod(IsVertical() ? FillMethod::Vertical : FillMethod::Horizontal);
        // The fill receives the direction as a flag and so takes the plain fraction, while the
        // handle below needs it mirrored: 0.25 reversed puts its anchors at 0.75.
        fill->SetFillReversed(IsReversed());
        fill->SetFillAmount(fraction);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        // The handle's anchors meet at the value along the axis and span the cross axis; its
        // size delta and position are left to the layout author.
        const float at = IsReversed() ? 1.0f - fraction : fraction;
        if (IsVertical()) {
            handle->SetAnchors({0.0f, at}, {1.0f, at});
        } else {
            handle->SetAnchors({at, 0.0f}, {at, 1.0f});
        }
    }
}

} // namespace engine
