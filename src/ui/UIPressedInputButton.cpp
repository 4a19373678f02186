#include "ui/UIPressedInputButton.h"

#include "core/Managers.h"

namespace bulwark {

void UIPressedInputButton::OnPointerDown(engine::PointerEventData& data) {
    (void)data;
    m_Held = true;
    Raise(ButtonTriggerType::DOWN);
}

void UIPressedInputButton::OnPointerUp(engine::PointerEventData& data) {
    (void)data;
    m_Held = false;
    Raise(ButtonTriggerType::UP);
}

void UIPressedInputButton::OnAppPause(bool paused) {
    if (paused && Managers::GameInit()) {
        m_Held = false;
        Raise(ButtonTriggerType::UP);
    }
}

void UIPressedInputButton::OnDisable() {
    // A button hidden under the finger gets no pointer-up; release the action here instead.
    if (m_Held) {
        m_Held = false;
        Raise(ButtonTriggerType::UP);
    }
}

} // namespace bulwark
