#include "ui/UIBaseInputButton.h"

#include "core/EventManager.h"

namespace bulwark {

void UIBaseInputButton::UpdateEventCode(std::string_view code) {
    m_InputEventCode = std::string(code);
    m_ActionEventCode = std::string(code) + "_CONCRETE";
}

void UIBaseInputButton::Raise(ButtonTriggerType triggerType) const {
    if (!m_InputEventCode.empty()) {
        EventManager::NotifyInputEvent(m_InputEventCode, m_ActionEventCode, triggerType);
    }
}

} // namespace bulwark
