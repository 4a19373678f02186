#include "ui/UIBackButton.h"

#include "audio/AudioManager.h"
#include "core/Managers.h"
#include "ui/UIClickBinding.h"
#include "ui/UIManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace bulwark {

void UIBackButton::Click() {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(m_SoundType);
    }
    if (UIManager* manager = Managers::UIManager.Get()) {
        manager->OnBackButtonClicked();
    }
    m_AdditionalAction.Invoke();
}

void UIBackButton::OnCreate() {
    engine::Button* button = GetSceneObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        return;
    }
    BindClick(*button, *this, &UIBackButton::Click, "UIManager.OnBackButtonClicked");
}

} // namespace bulwark
