/*
 * Extends the base popup setup with a cancel button, which is optional: without one, the popup
 * works as the base set it up.
 */
#include "ui/UIConfirmationPopup.h"

#include "engine/ui/Button.h"

namespace bulwark {

void UIConfirmationPopup::Init(const PopupData& data) {
    UIPopupBase::Init(data);
    engine::Button* cancel = m_CancelButton.Get();
    if (cancel == nullptr) {
        return;
    }
    // Listeners from an earlier Init are removed first; otherwise a reused popup would also run
    // the previous cancel callback.
    cancel->OnClick().RemoveAllListeners();
    AddSoundListener(*cancel);
    AddCloseListener(*cancel);
    if (data.cancelCallback) {
        cancel->OnClick().AddListener(data.cancelCallback, std::string(CANCEL_CALLBACK_LABEL));
    }
}

} // namespace bulwark
