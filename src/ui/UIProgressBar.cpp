/*
 * Turns a progress value into the fill amount of an image and switches the bar's images together,
 * skipping those that are not set.
 */
#include "ui/UIProgressBar.h"

#include "engine/ui/Image.h"

#include <initializer_list>

namespace bulwark {

// 5 of 20 gives a fill of 0.25. The test on max avoids a division by zero; the result is not
// clamped here.
void UIProgressBar::UpdateBar(float current, float max) { UpdateBar(max > 0.0f ? current / max : 0.0f); }

void UIProgressBar::UpdateBar(float fraction) {
    if (engine::Image* fill = m_FillImage.Get()) {
        fill->SetFillAmount(fraction);
    }
}

void UIProgressBar::ChangeProgressColor(const engine::Vec4& color) {
    if (engine::Image* actual = m_ActualFill.Get()) {
        actual->SetColor(color);
    }
}

void UIProgressBar::Show() { SetImagesEnabled(true); }

void UIProgressBar::Hide() { SetImagesEnabled(false); }

void UIProgressBar::SetImagesEnabled(bool enabled) {
    for (const auto* image : {&m_BackgroundImage, &m_FillImage, &m_ActualFill, &m_BorderFrame}) {
        if (engine::Image* shown = image->Get()) {
            shown->SetEnabled(enabled);
        }
    }
}

} // namespace bulwark
