#include "ui/UIPurchaseDisplay.h"

#include "store/StoreInfo.h"
#include "ui/UICardInfoBase.h"

namespace bulwark {

void UIPurchaseDisplay::Refresh(const UIDisplayWindowController::DisplayWindowData& data) {
    StoreInfo& info = *data.info;
    ShowEntry(info);
    ClearOptions();
    AssignButton(m_FirstOptionButton, m_FirstOptionButtonText, data.buttonText, data.enable, data.callback,
                 "UIPurchaseDisplay.Purchase");
    if (UICardInfoBase* card = m_CardInfo.Get()) {
        card->Fill(info.DisplayDatas(false));
    }
}

} // namespace bulwark
