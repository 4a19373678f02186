/*
 * Fills the upgrade window from an entry and its next level: what is shown and charged comes from
 * the next level, while the card compares the two.
 */
#include "ui/UIUpgradeDisplay.h"

#include "core/Managers.h"
#include "store/IUpgradeableInfo.h"
#include "store/StoreInfo.h"
#include "store/Wallet.h"
#include "ui/UICardInfoBase.h"

#include "engine/platform/Log.h"

#include <string>

namespace bulwark {

bool UIUpgradeDisplay::Refresh(StoreInfo& info, std::function<void()> callback) {
    const auto* upgradeable = dynamic_cast<const IUpgradeableInfo*>(&info);
    // Null stands for both an entry that cannot be upgraded and one without a next level. Testing
    // it before anything is shown leaves the window's earlier content untouched on failure.
    StoreInfo* next = upgradeable != nullptr ? upgradeable->UpgradeableForm() : nullptr;
    if (next == nullptr) {
        engine::Log::Error("UI_TRIGGER_UPGRADE: {} (id {}) has no next level to show", info.Name(),
                           info.ID());
        return false;
    }
    ShowEntry(*next);
    ClearOptions();
    const Wallet* wallet = Managers::Wallet.Get();
    const bool affordable = wallet != nullptr && wallet->HaveEnoughMoney(next->Cost());
    AssignButton(m_AcceptButton, m_AcceptButtonText, std::to_string(next->Cost()), affordable,
                 std::move(callback), "UIUpgradeDisplay.Accept");
    if (UICardInfoBase* card = m_CardInfo.Get()) {
        // Current values go first, the next level's second.
        card->FillWithProjection(info.DisplayDatas(false), next->DisplayDatas(false));
    }
    return true;
}

} // namespace bulwark
