/*
 * Keeps an on/off value in step with its widgets and an event. A user's flip reaches OnToggle
 * through the toggle's listener, which inverts the value, redraws and broadcasts it; a value sent
 * by others under the same code arrives in SetIsOn. With an empty event code neither link is made.
 */
#include "ui/UIToggleButton.h"

#include "core/EventManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace bulwark {

void UIToggleButton::OnCreate() {
    if (m_UIEventCode.empty()) {
        Show();
        return;
    }
    m_Subscription = EventManager::Subscribe(m_UIEventCode, this, &UIToggleButton::SetIsOn);
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // The toggle has flipped itself already; OnToggle flips the value it shows to match.
        const engine::Handle<UIToggleButton> self(this);
        toggle->OnValueChanged().AddListener(
            [self](bool) {
                if (UIToggleButton* button = self.Get()) {
                    button->OnToggle();
                }
            },
            m_UIEventCode);
    }
    Show();
}

void UIToggleButton::OnDestroy() { m_Subscription.Reset(); }

void UIToggleButton::OnToggle() {
    m_IsOn = !m_IsOn;
    Show();
    if (!m_UIEventCode.empty()) {
        // This button subscribes to the same code, so the value can come back to SetIsOn, which
        // stores and redraws it without sending it again.
        EventManager::NotifyEvent<bool>(m_UIEventCode, m_IsOn);
    }
}

void UIToggleButton::SetIsOn(bool on) {
    m_IsOn = on;
    Show();
}

void UIToggleButton::Show() {
    if (engine::Image* image = m_ToggleImage.Get()) {
        image->SetSprite(m_IsOn ? m_ToggleOnSprite : m_ToggleOffSprite);
    }
    if (engine::Image* check = m_Checkmark.Get()) {
        check->SetEnabled(m_IsOn);
    }
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // A notifying setter would run the listener and flip m_IsOn back through OnToggle.
        toggle->SetIsOnWithoutNotify(m_IsOn);
    }
}

} // namespace bulwark
