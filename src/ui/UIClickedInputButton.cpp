/*
 * Turns a pointer click into a CLICK trigger, ignored while inactive or disabled.
 */
#include "ui/UIClickedInputButton.h"

namespace bulwark {

void UIClickedInputButton::OnPointerClick(engine::PointerEventData& data) {
    (void)data;
    if (IsActiveAndEnabled()) {
        Raise(ButtonTriggerType::CLICK);
    }
}

} // namespace bulwark
