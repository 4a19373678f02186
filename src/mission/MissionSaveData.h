#pragma once

#include "turrets/TurretSaveData.h"

#include <cstdint>
#include <vector>

namespace bulwark {

/// Save record of the mission manager (MissionManager.MissionSaveData), members in file order.
/// Empty turret lists are written as null arrays and null arrays read back as empty lists.
struct MissionSaveData {
    std::int32_t baseHealth = 0;
    float waveTimer = 0.0f; ///< countdown seconds left; written, not used when read
    std::int32_t waveIndex = 0;           ///< furthest wave reached (global wave index)
    std::int32_t lastPlayedWaveIndex = 0; ///< wave being played when saved
    std::vector<std::int32_t> purchasedTurrets;   ///< turrets bought and not placed
    std::vector<TurretSaveData> placedTurrets;    ///< turrets standing on slots
    std::vector<std::int32_t> clearedBonusStages; ///< per bonus stage: 1 cleared, -1 not

    bool operator==(const MissionSaveData&) const = default;
};

} // namespace bulwark
