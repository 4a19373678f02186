#pragma once

#include "store/PurchaseMethod.h"

namespace bulwark {

/// A purchase method that counts watched ads; watching one is a button press, nothing is shown.
class AdBasedPurchase : public PurchaseMethod {
public:
    [[nodiscard]] int NumberOfAdsWatched() const override { return numberOfAdsWatched; }
    void Init(const PurchaseState& saved, StoreInfo& parentInfo) override;
    void InitDefault(StoreInfo& parentInfo) override;

    /// 0 when owned, else the ads still needed.
    [[nodiscard]] int AdsLeftToPurchase() const noexcept;
    /// Writes `AdsLeftToPurchase` as a decimal number into `text`.
    void SetAdWatchText(std::string& text) const;
    [[nodiscard]] int BaseAdCountToPurchase() const noexcept { return baseAdCountToPurchase; }

    /// One press on an ad button. The press that completes the count buys the entry (all ads
    /// counted, owned) and calls `onPurchased`; returns whether it did.
    bool WatchAd(const Callback& onPurchased);

protected:
    std::int32_t baseAdCountToPurchase = 0;
    std::int32_t numberOfAdsWatched = 0;
};

} // namespace bulwark
