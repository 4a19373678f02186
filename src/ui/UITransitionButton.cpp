#include "ui/UITransitionButton.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "ui/UIClickBinding.h"
#include "ui/UIManager.h"

#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace bulwark {

void UITransitionButton::Click() {
    if (AudioManager* audio = Managers::AudioManager.Get()) {
        audio->PlayUIAudio(m_SoundType);
    }
    if (m_TransitionButtonType != ButtonTransitionType::NONE) {
        EventManager::NotifyEvent<std::string>(m_TransitionEventName, m_TransitionTargetSignature);
    }
    m_AdditionalAction.Invoke();
    if (m_ShouldFlushTransitionStack) {
        if (UIManager* manager = Managers::UIManager.Get()) {
            manager->FlushTransitionStack();
        }
    }
}

void UITransitionButton::OnCreate() {
    engine::Button* button = PressableButton();
    if (button == nullptr) {
        return;
    }
    const std::string label = m_TransitionButtonType == ButtonTransitionType::NONE
                                  ? std::string("UITransitionButton.Click")
                                  : fmt::format("{} {}", m_TransitionEventName, m_TransitionTargetSignature);
    BindClick(*button, *this, &UITransitionButton::Click, label);
}

} // namespace bulwark
