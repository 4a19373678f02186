/*
 * Switches a tab's selected look by enabling or disabling its two images together. No separate
 * flag is kept: IsSelected reads the background image back, so a tab without one reports false
 * even after Select.
 */
#include "ui/UIVerticalTabbedWindowOption.h"

#include "engine/ui/Image.h"

namespace bulwark {

void UIVerticalTabbedWindowOption::Select() { SetSelected(true); }

void UIVerticalTabbedWindowOption::Deselect() { SetSelected(false); }

bool UIVerticalTabbedWindowOption::IsSelected() const {
    const engine::Image* background = m_SelectedBackground.Get();
    return background != nullptr && background->Enabled();
}

void UIVerticalTabbedWindowOption::SetSelected(bool selected) {
    for (const auto* part : {&m_SelectedBackground, &m_SelectedStrip}) {
        if (engine::Image* image = part->Get()) {
            image->SetEnabled(selected);
        }
    }
}

} // namespace bulwark
