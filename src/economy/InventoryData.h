#pragma once

#include "weapons/WeaponSaveData.h"

#include <cstdint>
#include <vector>

namespace bulwark {

/// Save record of the inventory manager (InventoryManager.InventoryData): the weapon in hand, then
/// one record per owned weapon followed by one per catalogue weapon not owned, in ascending id.
struct InventoryData {
    std::int32_t equippedWeaponId = 0;
    std::vector<WeaponSaveData> weaponSaveDatas;

    bool operator==(const InventoryData&) const = default;
};

} // namespace bulwark
