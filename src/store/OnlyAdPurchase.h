#pragma once

#include "store/AdBasedPurchase.h"

namespace bulwark {

/// Ads only: nothing to pay once the count is complete (type `AD_ONLY`).
class OnlyAdPurchase final : public AdBasedPurchase {
public:
    OnlyAdPurchase() = default;

    [[nodiscard]] PurchaseMethodType Type() const noexcept override { return PurchaseMethodType::AD_ONLY; }
    [[nodiscard]] int Cost() const override { return 0; }

    [[nodiscard]] std::vector<OptionView> WindowOptions() const override;
    [[nodiscard]] std::vector<OptionView> ItemInfoRows() const override;
    [[nodiscard]] std::string ItemSlotIcon() const override;
};

} // namespace bulwark
