#include "ui/UIWindowOption.h"

#include "ui/UIClickBinding.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace bulwark {

void UIWindowOption::Click() {
    if (engine::Image* icon = m_IconImage.Get()) {
        icon->SetSprite(m_SelectedSprite);
    }
    m_OptionSelected.Invoke(m_WindowType);
}

void UIWindowOption::Unclick() {
    if (engine::Image* icon = m_IconImage.Get()) {
        icon->SetSprite(m_UnselectedSprite);
    }
}

void UIWindowOption::OnCreate() {
    engine::Button* button = GetSceneObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    BindClick(*button, *this, &UIWindowOption::Click, "UIWindowOption.Click");
}

} // namespace bulwark
