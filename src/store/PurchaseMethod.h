#pragma once

#include "store/PurchaseMethodType.h"
#include "store/PurchaseState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bulwark {

class StoreInfo;

/// How one catalogue entry is paid for. Knows whether the entry is owned, the ads watched towards
/// it and its current price, and decides what the store views show. It never touches the money:
/// it marks the entry owned and calls the store view's completion callback, whose "GUN_PURCHASED"
/// lets the economy charge `Cost`.
class PurchaseMethod {
public:
    using Callback = std::function<void()>;

    /// What a store button or row does when pressed.
    enum class Action { NONE, COIN, AD };
    /// One option button of the purchase window, or one purchase row of the item description.
    struct OptionView {
        bool shown = false;
        bool interactable = false;
        Action action = Action::NONE;
        std::string icon; ///< rows only: resource name of the price icon
        std::string text;
    };

    virtual ~PurchaseMethod() = default;
    PurchaseMethod(const PurchaseMethod&) = delete;
    PurchaseMethod& operator=(const PurchaseMethod&) = delete;

    /// `COINAD` → `DefaultPurchaseMethod`, `AD_ONLY` → `OnlyAdPurchase`; nothing for other values.
    [[nodiscard]] static std::unique_ptr<PurchaseMethod> MakePurchaseMethod(PurchaseMethodType type);

    [[nodiscard]] virtual PurchaseMethodType Type() const noexcept = 0;
    /// The price charged now.
    [[nodiscard]] virtual int Cost() const = 0;
    [[nodiscard]] virtual int NumberOfAdsWatched() const { return 0; }
    /// Restores the method from the entry's saved purchase state.
    virtual void Init(const PurchaseState& saved, StoreInfo& parentInfo);
    /// Resets the method: not owned, nothing watched.
    virtual void InitDefault(StoreInfo& parentInfo);

    /// The purchase window's two option buttons (what `Fill` and `UpdateVisual` set).
    [[nodiscard]] virtual std::vector<OptionView> WindowOptions() const = 0;
    /// The item description's purchase rows, row 0 first (what `FillPurchaseMethodTypeOnItemInfo` sets).
    [[nodiscard]] virtual std::vector<OptionView> ItemInfoRows() const = 0;
    /// The price icon shown as image 0 of a store slot; later images are disabled.
    [[nodiscard]] virtual std::string ItemSlotIcon() const = 0;

    [[nodiscard]] bool IsOwned() const noexcept { return isOwned; }
    void Purchase() noexcept { isOwned = true; }
    [[nodiscard]] int ItemID() const noexcept { return itemID; }
    [[nodiscard]] StoreInfo* ParentInfo() const noexcept { return parentInfo; }

    bool isWeapon = true; ///< not read at run time

protected:
    PurchaseMethod() = default;

    std::int32_t itemID = 0;
    bool isOwned = false;
    StoreInfo* parentInfo = nullptr;
};

} // namespace bulwark
