#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class DailyTaskEvents {
public:
    static constexpr std::string_view ON_KILL_MADE           = "ON_KILL_MADE";
    static constexpr std::string_view ON_WAVE_CLEARED        = "ON_WAVE_CLEARED";
    static constexpr std::string_view ON_REWARDED_AD_WATCHED = "ON_REWARDED_AD_WATCHED";
    static constexpr std::string_view ON_WEAPON_CHANGED      = "ON_WEAPON_CHANGED";
    static constexpr std::string_view ON_BULLET_FIRED        = "ON_BULLET_FIRED";
    static constexpr std::string_view ON_WAVE_STARTED        = "ON_WAVE_STARTED";
    static constexpr std::string_view ON_WEAPON_PURCHASED    = "ON_WEAPON_PURCHASED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 7> VALUES = {
        ON_KILL_MADE,
        ON_WAVE_CLEARED,
        ON_REWARDED_AD_WATCHED,
        ON_WEAPON_CHANGED,
        ON_BULLET_FIRED,
        ON_WAVE_STARTED,
        ON_WEAPON_PURCHASED,
    };
};

} // namespace bulwark
