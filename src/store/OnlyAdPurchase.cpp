/*
 * Presents an entry that is paid for with ads alone, filling the unused coin position with a
 * hidden option so that views still receive two.
 */
#include "store/OnlyAdPurchase.h"

#include "core/Managers.h"
#include "store/PriceIcons.h"

namespace bulwark {

namespace {

std::string WatchAdSprite() {
    const PriceIcons* icons = Managers::PriceIcons.Get();
    return icons != nullptr ? icons->WatchAdSprite() : std::string();
}

} // namespace

std::vector<PurchaseMethod::OptionView> OnlyAdPurchase::WindowOptions() const {
    OptionView ad{true, true, Action::AD, {}, std::to_string(AdsLeftToPurchase())};
    // The ad option takes the first button here, whereas the item description keeps it in row 1,
    // as the coin-and-ad method does.
    OptionView hidden{false, false, Action::NONE, {}, {}};
    return {std::move(ad), std::move(hidden)};
}

std::vector<PurchaseMethod::OptionView> OnlyAdPurchase::ItemInfoRows() const {
    OptionView hidden{false, false, Action::NONE, {}, {}};
    OptionView ad{true, true, Action::AD, WatchAdSprite(), std::to_string(AdsLeftToPurchase())};
    return {std::move(hidden), std::move(ad)};
}

std::string OnlyAdPurchase::ItemSlotIcon() const { return WatchAdSprite(); }

} // namespace bulwark
