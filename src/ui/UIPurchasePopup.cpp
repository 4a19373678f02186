/*
 * Puts the price on the accept button and makes the cancel button close the popup.
 */
#include "ui/UIPurchasePopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

void UIPurchasePopup::OnCreate() {
    UIPopupBase::OnCreate();
    if (engine::Button* cancel = m_CancelButton.Get()) {
        // Cleared first, so a press runs just the close and sound listeners added here.
        cancel->OnClick().RemoveAllListeners();
        AddCloseListener(*cancel);
        AddSoundListener(*cancel);
    }
}

void UIPurchasePopup::Init(const PopupData& data) {
    UIPopupBase::Init(data);
    if (engine::Text* price = m_AcceptButtonText.Get()) {
        price->SetText(std::to_string(static_cast<std::int32_t>(data.type)));
    }
}

} // namespace bulwark
