#pragma once

#include "engine/render/Overlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <cstdint>

namespace engine {

/// Simple draws the whole picture; Filled shows the fill amount of it; Sliced keeps the sprite's
/// border at its size and stretches the rest (nine-slice panels and buttons).
enum class ImageType : std::uint8_t { Simple, Filled, Sliced };

/// A coloured rectangle or a tinted sprite, optionally filled (progress bars, radial timers) or
/// sliced. A sliced image without a sprite, or whose sprite has no size, draws as Simple.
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

    /// Sprite pixels per canvas unit for a sliced border [Limit: > 0; others are ignored]; 2 draws a
    /// 16-pixel corner 8 canvas units wide.
    [[nodiscard]] float PixelsPerUnit() const noexcept { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float pixelsPerUnit) noexcept;
    /// Whether a sliced image draws its centre (false: a frame only).
    [[nodiscard]] bool FillCenter() const noexcept { return m_FillCenter; }
    void SetFillCenter(bool fill) noexcept { m_FillCenter = fill; }

    /// Sizes the element to the sprite's native size (canvas units); nothing without a sprite.
    void SetNativeSize();

    void Draw(Overlay& overlay, const UiDrawContext& context) const override;

private:
    Sprite m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    bool m_FillReversed = false;
    float m_PixelsPerUnit = 1.0f;
    bool m_FillCenter = true;
};

} // namespace engine
