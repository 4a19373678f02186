#pragma once

#include <cstdint>

namespace bulwark {

/// Save record of a placed turret (TurretData.TurretSaveData): the slot and the catalogue entry.
struct TurretSaveData {
    std::int32_t locationIndex = 0; ///< index of the turret slot
    std::int32_t turretID = 0;      ///< turret catalogue id

    bool operator==(const TurretSaveData&) const = default;
};

} // namespace bulwark
