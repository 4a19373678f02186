/*
 * Numbers the achievement counters and pairs them with their text names. The values are indexes
 * into the manager's getters and claimed levels, and the levels are saved by position, so an entry
 * must keep its number once saves exist.
 */
#pragma once

#include "engine/resources/EnumNames.h"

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
    // The manager answers this with the largest total held at once, not the present balance.
    CURRENT_MONEY = 5,
    WEAPON_BUY = 6,
    TURRET_BUY = 7,
    TURRET_UPGRADE = 8,
    TURRET_SELL = 9,
    // Sizes those arrays and has no text name below.
    COUNT = 10,
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::AchievementIdentifier> {
    static constexpr engine::EnumEntry<bulwark::AchievementIdentifier> Entries[] = {
        {"LEVEL", bulwark::AchievementIdentifier::LEVEL},
        {"KILL", bulwark::AchievementIdentifier::KILL},
        {"GAINED_MONEY", bulwark::AchievementIdentifier::GAINED_MONEY},
        {"SPENT_MONEY", bulwark::AchievementIdentifier::SPENT_MONEY},
        {"MAX_EARN", bulwark::AchievementIdentifier::MAX_EARN},
        {"CURRENT_MONEY", bulwark::AchievementIdentifier::CURRENT_MONEY},
        {"WEAPON_BUY", bulwark::AchievementIdentifier::WEAPON_BUY},
        {"TURRET_BUY", bulwark::AchievementIdentifier::TURRET_BUY},
        {"TURRET_UPGRADE", bulwark::AchievementIdentifier::TURRET_UPGRADE},
        {"TURRET_SELL", bulwark::AchievementIdentifier::TURRET_SELL},
    };
};
