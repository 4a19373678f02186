#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace bulwark {

/// A bar whose image fills horizontally from 0 to 1 (health, loading).
class UIDynamicFillBar : public engine::Component {
public:
    engine::Handle<engine::Image> m_FillBar;

    /// Fill = value / max; a max of 0 or less shows nothing filled.
    virtual void Fill(float value, float max);
    /// Sets the fill amount (0..1).
    virtual void SetFillAmount(float amount);
    /// The bar's fill amount; 0 without a bar.
    [[nodiscard]] float FillAmount() const;
    [[nodiscard]] engine::Image* FillBar() const { return m_FillBar.Get(); }

protected:
    /// value / max, 0 for an empty range.
    [[nodiscard]] static float Fraction(float value, float max) noexcept { return max > 0.0f ? value / max : 0.0f; }
};

} // namespace bulwark
