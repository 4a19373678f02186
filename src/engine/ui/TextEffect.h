#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <span>

namespace engine {

/// Copies of the Text on the same object drawn under it in one colour (a Shadow or an Outline),
/// in the order the effects were added. The copies' alpha is EffectColor's times the text's drawn
/// alpha (its colour, tint and canvas groups), so they fade with the text.
class TextEffect : public Component {
public:
    /// Linear RGBA 0..1.
    [[nodiscard]] const Vec4& EffectColor() const noexcept { return m_EffectColor; }
    void SetEffectColor(const Vec4& color) noexcept { m_EffectColor = color; }
    /// How far the copies sit from the text, canvas units (x right, y up); non-finite values are
    /// ignored.
    [[nodiscard]] const Vec2& EffectDistance() const noexcept { return m_EffectDistance; }
    void SetEffectDistance(const Vec2& distance) noexcept;

    /// Where the copies go, as multiples of EffectDistance per axis.
    [[nodiscard]] virtual std::span<const Vec2> Directions() const noexcept = 0;

private:
    Vec4 m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 m_EffectDistance{1.0f, -1.0f};
};

} // namespace engine
