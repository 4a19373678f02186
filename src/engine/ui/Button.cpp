/*
 * Runs the click listeners, for pointer clicks and direct presses alike, while the button is
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    m_OnClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    (void)Press();
}

} // namespace engine
