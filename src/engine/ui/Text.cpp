/*
 * Splits a string into lines and places them in a rectangle, top line first. PreferredHeight and
 * Draw share BreakLines and BlockHeight, so measuring and drawing follow the same wrapping rules,
 * but the first passes canvas units and the second passes screen pixels. Draw drops lines that do
 * not fit, picks the top edge from the alignment, then sends the lines to the overlay once per
 * effect copy and once for the text itself.
 */
#include "engine/ui/Text.h"

#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEffect.h"

#include <algorithm>
#include <cmath>

namespace engine {

Text::Text() {
    SetColor({0.196f, 0.196f, 0.196f, 1.0f});
}

void Text::SetFontSize(float size) noexcept {
    if (size > 0.0f && std::isfinite(size)) {
        m_FontSize = size;
    }
}

// The static is filled on the first call that needs it and reused by every later one, so the
// default font is requested once for all texts.
const Font* Text::ResolvedFont() const {
    if (m_Font) {
        return m_Font.get();
    }
    static const std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

// The width and the size must be in the same unit. Each '\n' ends a paragraph, and paragraphs wrap
// separately, so "a\n" gives two lines, the second empty.
std::vector<std::string> Text::BreakLines(const Font& font, float width, float size) const {
    std::vector<std::string> lines;
    const bool wrap = m_Horizontal == HorizontalWrapMode::Wrap;
    std::string_view rest = m_Text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        if (!wrap || font.MeasureLine(paragraph, size) <= width) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy word wrap: add words while the line fits; a lone long word keeps its line.
            std::string line;
            std::size_t start = 0;
            // The test includes the end position so that a trailing space still yields its last,
            // empty word; after the last word start is size + 1 and the loop ends.
            while (start <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', start);
                if (space == std::string_view::npos) {
                    space = paragraph.size();
                }
                const std::string_view word = paragraph.substr(start, space - start);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // The empty check lets a first word in whatever its width; without it a word that
                // is too long would push an empty line first.
                if (!line.empty() && font.MeasureLine(candidate, size) > width) {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                start = space + 1;
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest = rest.substr(end + 1);
    }
    return lines;
}

namespace {

float BlockHeight(const Font& font, std::size_t lineCount, float size) {
    if (lineCount == 0) {
        return 0.0f;
    }
    // Only the gaps between baselines count as line heights: ascent 20, descent 5 and line height
    // 30 give 25 for one line and 85 for three.
    return font.Ascent(size) + font.Descent(size) + static_cast<float>(lineCount - 1) * font.LineHeight(size);
}

} // namespace

float Text::PreferredWidth() const {
    const Font* font = ResolvedFont();
    return font && !m_Text.empty() ? font->MeasureText(m_Text, m_FontSize).x : 0.0f;
}

float Text::PreferredHeight() const {
    const Font* font = ResolvedFont();
    if (!font || m_Text.empty()) {
        return 0.0f;
    }
    const RectTransform* rect = GetSceneObject().GetComponent<RectTransform>();
    const float width = rect ? rect->GetRect().Width : PreferredWidth();
    return BlockHeight(*font, BreakLines(*font, width, m_FontSize).size(), m_FontSize);
}

void Text::Draw(Overlay& overlay, const UiDrawContext& context) const {
    const Font* font = ResolvedFont();
    const Vec4 color = DrawColor(context.Alpha);
    // An invisible text stops here, so its effects are not drawn either.
    if (!font || m_Text.empty() || color.a <= 0.0f) {
        return;
    }
    // Laid out in pixels: the em size follows the vertical scale at the element.
    const float size = m_FontSize * std::abs(context.Scale.y);
    if (!(size > 0.0f)) {
        return;
    }
    const Rect& rect = context.ScreenRect;
    std::vector<std::string> lines = BreakLines(*font, rect.Width, size);
    if (m_Vertical == VerticalWrapMode::Truncate) {
        // The half pixel absorbs rounding in the scaled sizes. A rectangle too low for even one
        // line ends with no lines.
        while (!lines.empty() && BlockHeight(*font, lines.size(), size) > rect.Height + 0.5f) {
            lines.pop_back();
        }
    }
    const float height = BlockHeight(*font, lines.size(), size);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(m_Alignment) % 3;
    const int row = static_cast<int>(m_Alignment) / 3;
    float top = rect.YMax();
    if (row == 1) {
        // Y grows upwards from the bottom edge: Y 100, rectangle height 50 and block height 30 put
        // the top at 140, leaving 10 above and below.
        top = rect.Y + (rect.Height + height) * 0.5f;
    } else if (row == 2) {
        top = rect.Y + height;
    }
    // Lays every line out from `offset` (pixels); the effects' copies and the text share it.
    const float firstBaseline = std::round(top - font->Ascent(size));
    const auto addLines = [&](const Vec2& offset, const Vec4& lineColor) {
        float baseline = firstBaseline;
        for (const std::string& line : lines) {
            float x = rect.X;
            if (column != 0) {
                const float slack = rect.Width - font->MeasureLine(line, size);
                // Slack is negative for a line wider than the rectangle, so a centred line sticks
                // out on both sides and a right-aligned one on the left.
                x += column == 1 ? slack * 0.5f : slack;
            }
            overlay.AddText(*font, line, Vec2(std::round(x), baseline) + offset, size, lineColor);
            baseline -= font->LineHeight(size);
        }
    };
    for (const auto& component : GetSceneObject().Components()) {
        if (const auto* effect = dynamic_cast<const TextEffect*>(component.get());
            effect && effect->Enabled()) {
            Vec4 effectColor = effect->EffectColor();
            effectColor.a *= color.a;
            // The absolute scale keeps the copies on the same side when the element is mirrored.
            const Vec2 distance = effect->EffectDistance() * glm::abs(context.Scale);
            for (const Vec2& direction : effect->Directions()) {
                addLines(direction * distance, effectColor);
            }
        }
    }
    // Drawn last so that the text covers its effects.
    addLines(Vec2(0.0f), color);
}

} // namespace engine
