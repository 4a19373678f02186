/*
 * Creates the purchase method for a given type and sets up the state shared by all methods.
 */
#include "store/PurchaseMethod.h"

#include "store/StoreInfo.h"
#include "store/DefaultPurchaseMethod.h"
#include "store/OnlyAdPurchase.h"

namespace bulwark {

std::unique_ptr<PurchaseMethod> PurchaseMethod::MakePurchaseMethod(PurchaseMethodType type) {
    switch (type) {
    case PurchaseMethodType::COINAD:
        return std::make_unique<DefaultPurchaseMethod>();
    case PurchaseMethodType::AD_ONLY:
        return std::make_unique<OnlyAdPurchase>();
    }
    // Reached for a value outside the two enumerators, so callers must handle null.
    return nullptr;
}

void PurchaseMethod::Init(const PurchaseState& saved, StoreInfo& parent) {
    isOwned = saved.isOwned;
    // Kept as a plain pointer without ownership, so the entry must outlive its use here.
    parentInfo = &parent;
    itemID = saved.itemID;
}

void PurchaseMethod::InitDefault(StoreInfo& parent) {
    isOwned = false;
    parentInfo = &parent;
    itemID = parent.ID();
}

} // namespace bulwark
