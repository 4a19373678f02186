#pragma once

#include <cstdint>

namespace bulwark {

/// The lifetime counter an achievement track watches; also the index of its claimed level in the
/// save record.
enum class AchievementIdentifier : std::int32_t {
    LEVEL = 0,
    KILL = 1,
    GAINED_MONEY = 2,
    SPENT_MONEY = 3,
    MAX_EARN = 4,
    CURRENT_MONEY = 5,
    WEAPON_BUY = 6,
    TURRET_BUY = 7,
    TURRET_UPGRADE = 8,
    TURRET_SELL = 9,
    COUNT = 10,
};

} // namespace bulwark
