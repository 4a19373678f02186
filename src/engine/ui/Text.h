#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

/// Where text sits in its rectangle.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
/// Wrap breaks lines at spaces to fit the width; Overflow lets lines run past it.
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
/// Truncate drops the lines that do not fit the height; Overflow draws them all.
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

/// A UTF-8 string drawn with a TrueType font. Sizes are canvas units. Lines break at '\n' and,
/// when wrapping, at spaces (a word wider than the rectangle keeps its own line). A Shadow or an
/// Outline on the same object draws under the text.
class Text : public Graphic {
public:
    Text();

    [[nodiscard]] const std::string& GetText() const noexcept { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    /// Em size in canvas units [Limit: > 0; others are ignored].
    [[nodiscard]] float FontSize() const noexcept { return m_FontSize; }
    void SetFontSize(float size) noexcept;
    [[nodiscard]] TextAnchor Alignment() const noexcept { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) noexcept { m_Alignment = alignment; }
    [[nodiscard]] HorizontalWrapMode HorizontalOverflow() const noexcept { return m_Horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) noexcept { m_Horizontal = mode; }
    [[nodiscard]] VerticalWrapMode VerticalOverflow() const noexcept { return m_Vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode) noexcept { m_Vertical = mode; }
    /// The font; nullptr uses Font::Default(). Without any font the text measures 0 and draws nothing.
    [[nodiscard]] const std::shared_ptr<const Font>& GetFont() const noexcept { return m_Font; }
    void SetFont(std::shared_ptr<const Font> font) { m_Font = std::move(font); }

    /// Width of the widest line without wrapping, canvas units.
    [[nodiscard]] float PreferredWidth() const;
    /// Height of all lines, wrapped to the current rectangle's width when wrapping, canvas units.
    [[nodiscard]] float PreferredHeight() const;

    /// The lines as drawn in a rectangle `width` units wide at `size` (wrapping applied).
    [[nodiscard]] std::vector<std::string> BreakLines(const Font& font, float width, float size) const;

    void Draw(Overlay& overlay, const UiDrawContext& context) const override;

private:
    [[nodiscard]] const Font* ResolvedFont() const;

    std::string m_Text;
    float m_FontSize = 28.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_Horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_Vertical = VerticalWrapMode::Truncate;
    std::shared_ptr<const Font> m_Font;
};

} // namespace engine
