#pragma once

#include "ui/UIPopupBase.h"

namespace bulwark {

/// A popup that asks: the confirmation button accepts, the cancel button declines.
class UIConfirmationPopup final : public UIPopupBase {
public:
    engine::Handle<engine::Button> m_CancelButton;

    /// As the base; the cancel button then plays the click sound, closes the popup and runs
    /// `data.cancelCallback` when there is one.
    void Init(const PopupData& data) override;
};

} // namespace bulwark
