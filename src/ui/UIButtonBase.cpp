#include "ui/UIButtonBase.h"

#include "core/Managers.h"
#include "ui/UIManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace bulwark {

void UIButtonBase::DisableButton() {
    if (engine::Button* button = PressableButton()) {
        button->SetInteractable(false);
    }
}

void UIButtonBase::EnableButton() {
    if (engine::Button* button = PressableButton()) {
        button->SetInteractable(true);
    }
}

void UIButtonBase::OnStart() {
    engine::Text* text = m_ButtonText.Get();
    if (text == nullptr) {
        return;
    }
    if (!m_IsTextBased) {
        text->GetSceneObject().SetActive(false);
    } else if (const UIManager* manager = Managers::UIManager.Get()) {
        text->SetFont(manager->defaultGameFont);
    }
}

engine::Button* UIButtonBase::PressableButton() const { return GetSceneObject().GetComponent<engine::Button>(); }

} // namespace bulwark
