#pragma once

#include "store/AdBasedPurchase.h"

namespace bulwark {

/// Coins, with every watched ad lowering the price by an equal share (type `COINAD`).
class DefaultPurchaseMethod final : public AdBasedPurchase {
public:
    DefaultPurchaseMethod() = default;

    [[nodiscard]] PurchaseMethodType Type() const noexcept override { return PurchaseMethodType::COINAD; }
    /// basePrice − trunc(watched / needed × basePrice), in 32-bit floats.
    [[nodiscard]] int Cost() const override;
    void Init(const PurchaseState& saved, StoreInfo& parentInfo) override;
    void InitDefault(StoreInfo& parentInfo) override;

    /// The coin button: asks for confirmation ("UI_TRIGGER_PURCHASE_CONFIRMATION" with the entry
    /// and a callback that runs `ConfirmCoinPurchase(onPurchased)`).
    void RequestCoinPurchase(Callback onPurchased);
    /// The confirmed coin purchase: owned, then `onPurchased`. The money is not checked again.
    void ConfirmCoinPurchase(const Callback& onPurchased);
    /// Whether the coin button is interactable: the current money covers `Cost`.
    [[nodiscard]] bool CanPayWithCoins() const;

    [[nodiscard]] std::vector<OptionView> WindowOptions() const override;
    [[nodiscard]] std::vector<OptionView> ItemInfoRows() const override;
    [[nodiscard]] std::string ItemSlotIcon() const override;

private:
    std::int32_t basePrice = 0;
};

} // namespace bulwark
