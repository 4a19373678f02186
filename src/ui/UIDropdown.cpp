/*
 * Links a drop-down and a bus event in both directions, with m_UIEventCode as the event for
 * listening and raising, so it must be set before OnCreate.
 */
#include "ui/UIDropdown.h"

#include "core/EventManager.h"

#include "engine/ui/Dropdown.h"

namespace bulwark {

void UIDropdown::OnCreate() {
    m_Subscription = EventManager::Subscribe(m_UIEventCode, this, &UIDropdown::Show);
    if (engine::Dropdown* dropdown = m_Dropdown.Get()) {
        // The listener holds a handle instead of a raw pointer, so a pick made after this
        // component is gone does nothing.
        const engine::Handle<UIDropdown> self(this);
        dropdown->OnValueChanged().AddListener(
            [self](int index) {
                if (UIDropdown* bound = self.Get()) {
                    bound->OnSelectedOptionChange(index);
                }
            },
            m_UIEventCode);
    }
}

void UIDropdown::OnDestroy() { m_Subscription.Reset(); }

void UIDropdown::OnSelectedOptionChange(int index) { EventManager::NotifyEvent<int>(m_UIEventCode, index); }

void UIDropdown::Show(int index) {
    // An index outside the options is reported and clamped by the drop-down.
    if (engine::Dropdown* dropdown = m_Dropdown.Get()) {
        // Setting the value silently breaks the loop in which a pick raises the event, the event
        // calls Show, and Show would raise it again.
        dropdown->SetValueWithoutNotify(index);
    }
}

} // namespace bulwark
