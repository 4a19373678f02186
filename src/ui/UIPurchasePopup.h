#pragma once

#include "ui/UIPopupBase.h"

namespace bulwark {

/// The purchase and upgrade question: the accept button shows the price, the cancel button
/// closes. Its request carries the price in the record's `type` field.
class UIPurchasePopup final : public UIPopupBase {
public:
    engine::Handle<engine::Text> m_AcceptButtonText;
    engine::Handle<engine::Button> m_CancelButton;

    /// As the base; the accept button's caption becomes the price held in `data.type`.
    void Init(const PopupData& data) override;

protected:
    /// The cancel button closes the popup and plays the click sound.
    void OnCreate() override;
};

} // namespace bulwark
