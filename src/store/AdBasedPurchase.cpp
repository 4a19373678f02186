#include "store/AdBasedPurchase.h"

#include "store/StoreInfo.h"

#include <algorithm>

namespace bulwark {

void AdBasedPurchase::Init(const PurchaseState& saved, StoreInfo& parent) {
    PurchaseMethod::Init(saved, parent);
    baseAdCountToPurchase = parent.NumberOfAdsNeeded();
    // A damaged record cannot count more ads than the entry needs, nor fewer than none.
    numberOfAdsWatched = std::clamp(saved.numberOfAdsWatched, 0, std::max(baseAdCountToPurchase, 0));
}

void AdBasedPurchase::InitDefault(StoreInfo& parent) {
    PurchaseMethod::InitDefault(parent);
    baseAdCountToPurchase = parent.NumberOfAdsNeeded();
    numberOfAdsWatched = 0;
}

int AdBasedPurchase::AdsLeftToPurchase() const noexcept {
    return isOwned ? 0 : baseAdCountToPurchase - numberOfAdsWatched;
}

void AdBasedPurchase::SetAdWatchText(std::string& text) const { text = std::to_string(AdsLeftToPurchase()); }

bool AdBasedPurchase::WatchAd(const Callback& onPurchased) {
    if (AdsLeftToPurchase() == 1) {
        // The count is complete before the callback runs, so a coin weapon bought by ads costs 0.
        numberOfAdsWatched = baseAdCountToPurchase;
        isOwned = true;
        if (onPurchased) {
            onPurchased();
        }
        return true;
    }
    numberOfAdsWatched += 1;
    return false;
}

} // namespace bulwark
