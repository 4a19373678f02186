/*
 * Sells a store entry for coins at a price that falls as ads are watched. The base class keeps the
 * ad count, and this class adds the base price and derives the current cost from both. A coin
 * press only raises a confirmation event; ownership changes when the callback carried by that
 * event runs. The view data is built from the same cost and ad count, so the displayed price
 * matches the one charged.
 */
#include "store/DefaultPurchaseMethod.h"

#include "store/PriceIcons.h"
#include "store/StoreInfo.h"
#include "store/Wallet.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"

namespace bulwark {

namespace {

// The member pointer selects which icon to ask for, so the null check on the icon source lives in
// one place.
std::string Sprite(std::string (PriceIcons::*get)() const) {
    const PriceIcons* icons = Managers::PriceIcons.Get();
    return icons != nullptr ? (icons->*get)() : std::string();
}

} // namespace

int DefaultPurchaseMethod::Cost() const {
    if (baseAdCountToPurchase <= 0) {
        return basePrice; // no ads can lower the price
    }
    // The division first, then the product, in 32-bit floats, truncated toward zero.
    const float share = static_cast<float>(numberOfAdsWatched) / static_cast<float>(baseAdCountToPurchase);
    // With a base price of 100 and 1 of 3 ads watched, the discount 33.33 truncates to 33 and the
    // price is 67. With all ads watched the share is exactly 1 and the price is 0.
    return basePrice - static_cast<int>(share * static_cast<float>(basePrice));
}

void DefaultPurchaseMethod::Init(const PurchaseState& saved, StoreInfo& parent) {
    AdBasedPurchase::Init(saved, parent);
    basePrice = parent.BaseCost();
}

void DefaultPurchaseMethod::InitDefault(StoreInfo& parent) {
    AdBasedPurchase::InitDefault(parent);
    basePrice = parent.BaseCost();
}

void DefaultPurchaseMethod::RequestCoinPurchase(Callback onPurchased) {
    if (parentInfo == nullptr) {
        return;
    }
    // The callback captures this object, so the method must still exist when the player confirms.
    std::function<void()> confirm = [this, done = std::move(onPurchased)] { ConfirmCoinPurchase(done); };
    EventManager::NotifyEvent<StoreInfo&, std::function<void()>>(UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION,
                                                                 *parentInfo, std::move(confirm));
}

void DefaultPurchaseMethod::ConfirmCoinPurchase(const Callback& onPurchased) {
    // Ownership is set before the callback, so code it calls already sees the entry as owned. The
    // ad count stays untouched, which keeps Cost at the discounted price for the charge.
    isOwned = true;
    if (onPurchased) {
        onPurchased();
    }
}

bool DefaultPurchaseMethod::CanPayWithCoins() const {
    const Wallet* wallet = Managers::Wallet.Get();
    // Without a wallet the answer is false, which leaves the coin button shown but not
    // interactable.
    return wallet != nullptr && wallet->HaveEnoughMoney(Cost());
}

std::vector<PurchaseMethod::OptionView> DefaultPurchaseMethod::WindowOptions() const {
    OptionView coin{true, CanPayWithCoins(), Action::COIN, {}, std::to_string(Cost())};
    OptionView ad{true, true, Action::AD, {}, std::to_string(AdsLeftToPurchase())};
    return {std::move(coin), std::move(ad)};
}

std::vector<PurchaseMethod::OptionView> DefaultPurchaseMethod::ItemInfoRows() const {
    // The item description offers the coin purchase only; the ad row is filled but hidden.
    OptionView coin{true, CanPayWithCoins(), Action::COIN, Sprite(&PriceIcons::PaperMoneySprite),
                    std::to_string(Cost())};
    OptionView ad{false, true, Action::AD, Sprite(&PriceIcons::WatchAdSprite),
                  std::to_string(AdsLeftToPurchase())};
    return {std::move(coin), std::move(ad)};
}

std::string DefaultPurchaseMethod::ItemSlotIcon() const {
    return Sprite(&PriceIcons::PaperMoneySprite);
}

} // namespace bulwark
