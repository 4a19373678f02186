/*
 * Gives a weapon by raising the purchase event with its gift flag set, and looks that weapon up by
 * asset name while the prize is read.
 */
#include "progression/ItemPrize.h"

#include "core/EventManager.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {

void ItemPrize::Claim(const PrizeClaimPoints& /*at*/) {
    // An owned weapon raises no event, so claiming it pays nothing.
    if (!prizeItem->IsOwned()) {
        EventManager::NotifyWeaponPurchaseCompleteEvent(*prizeItem, true);
    }
}

void ItemPrize::FillOne(IPrizeDisplay& display, int index) const {
    display.FillPrizeSlot(index, PrizeLook{prizeItem->Icon(), GetAmountInString(), amount > 1});
}

void ItemPrize::ReadFields(const engine::JsonReader& reader) {
    // The base reader is not called because it requires an amount; here a missing one means 1.
    amount = reader.Optional<std::int32_t>("amount", 1);
    if (amount <= 0) {
        reader.Fail("amount", "must be above 0");
    }
    const auto weapon = reader.Required<std::string>("prizeItem");
    prizeItem = WeaponInfo::FindByAssetName(weapon);
    if (prizeItem == nullptr) {
        reader.Fail("prizeItem", "no weapon asset \"Weapons/" + weapon + "\"");
    }
}

} // namespace bulwark
