#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace engine {

class Image;
class RectTransform;

/// Which way the value grows on screen.
enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, set by pressing or dragging along the slider's
/// rectangle (the value follows the pointer's position there) while it is interactable. A fill
/// image shows the filled part and a handle sits at the value; value-changed listeners run once
/// per change. Steps from keys or a gamepad can go through SetNormalizedValue.
class Slider : public Selectable, public IDragHandler {
public:
    using SliderEvent = UiEvent<float>;

    [[nodiscard]] float MinValue() const noexcept { return m_MinValue; }
    [[nodiscard]] float MaxValue() const noexcept { return m_MaxValue; }
    /// Both ends at once; the value is clamped into them (listeners run if it moves). Non-finite
    /// ends are ignored; a maximum below the minimum is raised to it.
    void SetRange(float minValue, float maxValue);
    /// Rounds the value (and every value set) to whole numbers.
    [[nodiscard]] bool WholeNumbers() const noexcept { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    [[nodiscard]] SliderDirection Direction() const noexcept { return m_Direction; }
    void SetDirection(SliderDirection direction);

    [[nodiscard]] float Value() const noexcept { return m_Value; }
    /// Clamps (and rounds for whole numbers); calls the listeners when the value changed. NaN is
    /// ignored.
    void SetValue(float value);
    /// As SetValue without calling the listeners (loading saved settings).
    void SetValueWithoutNotify(float value);
    /// The value as a fraction 0..1 of the range (0 when the range is empty).
    [[nodiscard]] float NormalizedValue() const noexcept;
    void SetNormalizedValue(float fraction);

    /// The listeners of a change (AddListener, RemoveListener, RemoveAllListeners, Invoke).
    [[nodiscard]] SliderEvent& OnValueChanged() noexcept { return m_OnValueChanged; }

    /// An image made Filled along the direction, its fill amount the normalized value; or nullptr.
    [[nodiscard]] Image* FillImage() const { return m_FillImage.Get(); }
    void SetFillImage(Image* image);
    /// An element whose anchors are moved to the value along the direction (its size kept), or
    /// nullptr; put it under an object that spans the slide area.
    [[nodiscard]] RectTransform* HandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    /// The normalized value a screen point (pixels, bottom-left) stands for on this slider laid
    /// out at `rect`, clamped to 0..1.
    [[nodiscard]] float NormalizedValueAt(const Rect& rect, const Vec2& point) const noexcept;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    [[nodiscard]] float Constrain(float value) const noexcept;
    void SetFromPointer(const Vec2& position);
    void UpdateVisuals() const;
    [[nodiscard]] bool IsReversed() const noexcept {
        return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    }
    [[nodiscard]] bool IsVertical() const noexcept {
        return m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    }

    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    SliderEvent m_OnValueChanged;
    Handle<Image> m_FillImage;
    Handle<RectTransform> m_HandleRect;
};

} // namespace engine
