#pragma once

#include "engine/render/Overlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <cstdint>

namespace engine {

/// Simple draws the whole picture; Filled shows the fill amount of it.
enum class ImageType : std::uint8_t { Simple, Filled };

/// A coloured rectangle or a tinted sprite, optionally filled (progress bars, radial timers).
class Image : public Graphic {
public:
    [[nodiscard]] const Sprite& GetSprite() const noexcept { return m_Sprite; }
    /// An empty sprite draws a plain rectangle of Color.
    void SetSprite(Sprite sprite) { m_Sprite = std::move(sprite); }
    [[nodiscard]] ImageType Type() const noexcept { return m_Type; }
    void SetType(ImageType type) noexcept { m_Type = type; }
    /// Horizontal (from the left), Vertical (from the bottom) or Radial360 (clockwise from the top).
    [[nodiscard]] FillMethod GetFillMethod() const noexcept { return m_FillMethod; }
    void SetFillMethod(FillMethod method) noexcept { m_FillMethod = method; }
    /// Shown fraction of a Filled image, 0..1 (clamped; NaN is ignored).
    [[nodiscard]] float FillAmount() const noexcept { return m_FillAmount; }
    void SetFillAmount(float amount) noexcept;
    /// Fills from the other end: from the right, from the top, counter-clockwise.
    [[nodiscard]] bool FillReversed() const noexcept { return m_FillReversed; }
    void SetFillReversed(bool reversed) noexcept { m_FillReversed = reversed; }

    /// Sizes the element to the sprite's native size (canvas units); nothing without a sprite.
    void SetNativeSize();

    void Draw(Overlay& overlay, const UiDrawContext& context) const override;

private:
    Sprite m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    bool m_FillReversed = false;
};

} // namespace engine
