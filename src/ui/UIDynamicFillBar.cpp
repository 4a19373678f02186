/*
 * Computes a fraction and applies it through the virtual SetFillAmount, so a subclass that
 * overrides that method also changes how the base Fill draws.
 */
#include "ui/UIDynamicFillBar.h"

#include "engine/ui/Image.h"

namespace bulwark {

void UIDynamicFillBar::Fill(float value, float max) { SetFillAmount(Fraction(value, max)); }

void UIDynamicFillBar::SetFillAmount(float amount) {
    if (engine::Image* bar = m_FillBar.Get()) {
        bar->SetFillAmount(amount);
    }
}

float UIDynamicFillBar::FillAmount() const {
    const engine::Image* bar = m_FillBar.Get();
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

} // namespace bulwark
