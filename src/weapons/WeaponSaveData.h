#pragma once

#include <cstdint>
#include <vector>

namespace bulwark {

/// Save record of one weapon (Weapon.WeaponSaveData), members in file order.
struct WeaponSaveData {
    std::int32_t id = 0;                             ///< weapon catalogue id
    std::int32_t remainingBulletCount = 0;           ///< rounds in the magazine; 30 when not owned
    std::vector<std::int32_t> pluggablePartIds;      ///< attachment fitted per attachment place (-1 none)
    std::vector<bool> purchasedPluggableParts;       ///< per attachment: bought
    bool isOwned = false;
    std::int32_t numberOfAdsWatched = 0;             ///< progress of an unlock paid with adverts
    bool hasUnlockedIndicator = false;               ///< the unlocked mark is still shown
    bool wasUnlocked = false;

    bool operator==(const WeaponSaveData&) const = default;
};

} // namespace bulwark
