/*
 * Links a click on the option's button to its look and to its listeners. Click repaints the three
 * optional parts as selected, then raises m_OptionSelected with the option's type. Unclick only
 * repaints and raises no event.
 */
#include "ui/UIWindowOption.h"

#include "ui/UIClickBinding.h"
#include "ui/UITheme.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

// Painting comes before the event, so a listener that calls Unclick on this same option has the
// last word on its look.
void UIWindowOption::Click() {
    Paint(true);
    m_OptionSelected.Invoke(m_WindowType);
}

void UIWindowOption::Unclick() {
    Paint(false);
}

void UIWindowOption::Paint(bool selected) {
    if (engine::Image* icon = m_IconImage.Get()) {
        icon->SetSprite(selected ? m_SelectedSprite : m_UnselectedSprite);
    }
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(selected ? UITheme::TAB_ACTIVE : UITheme::TAB_INACTIVE);
    }
    if (engine::Text* caption = m_Caption.Get()) {
        caption->SetColor(selected ? UITheme::ACCENT_TEXT : UITheme::TEXT);
    }
}

void UIWindowOption::OnCreate() {
    // Without a Button on the same scene object no listener is bound, and only code can call
    // Click.
    engine::Button* button = GetSceneObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    BindClick(*button, *this, &UIWindowOption::Click, "UIWindowOption.Click");
}

} // namespace bulwark
