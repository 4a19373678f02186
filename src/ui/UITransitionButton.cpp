/*
 * Turns a press into a sound, an event carrying the transition's target, an extra action and, if
 * asked, an emptied transition stack. Click reads its fields at the time of the press, so
 * SetTransition binds again only to renew the label that BindToButton built from the old ones.
 */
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
    // Comes last, so that entries pushed while the event and the action ran are dropped too.
    if (m_ShouldFlushTransitionStack) {
        if (UIManager* manager = Managers::UIManager.Get()) {
            manager->FlushTransitionStack();
        }
    }
}

void UITransitionButton::SetTransition(ButtonTransitionType type, std::string eventName, std::string targetSignature) {
    m_TransitionButtonType = type;
    m_TransitionEventName = std::move(eventName);
    m_TransitionTargetSignature = std::move(targetSignature);
    // Before OnCreate there is no listener to relabel; storing the values is enough, as OnCreate
    // binds with them.
    if (m_ClickListener != 0) {
        BindToButton();
    }
}

void UITransitionButton::OnCreate() { BindToButton(); }

void UITransitionButton::BindToButton() {
    // The old listener is taken off the button it was added to, or one press could run Click
    // twice.
    if (engine::Button* bound = m_BoundButton.Get()) {
        bound->OnClick().RemoveListener(m_ClickListener);
    }
    engine::Button* button = PressableButton();
    m_BoundButton = button;
    m_ClickListener = 0;
    if (button == nullptr) {
        return;
    }
    const std::string label = m_TransitionButtonType == ButtonTransitionType::NONE
                                  ? std::string("UITransitionButton.Click")
                                  : fmt::format("{} {}", m_TransitionEventName, m_TransitionTargetSignature);
    m_ClickListener = BindClick(*button, *this, &UITransitionButton::Click, label);
}

} // namespace bulwark
