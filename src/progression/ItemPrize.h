#pragma once

#include "progression/Prize.h"

namespace bulwark {

class WeaponInfo;

/// A weapon, given as a gift: the inventory adds and equips it and nothing is charged.
class ItemPrize final : public Prize {
public:
    /// Raises "GUN_PURCHASED" (the weapon, a gift) unless the weapon is owned already.
    void Claim(const PrizeClaimPoints& at) override;
    /// The weapon's icon; `amount` is shown only, the claim gives one weapon.
    void FillOne(IPrizeDisplay& display, int index) const override;

    WeaponInfo* prizeItem = nullptr; ///< catalogue entry (lives as long as the catalogue)

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
