/*
 * Gives compile-time names to the achievement events so that code raising or listening for one can
 * share a constant instead of repeating a literal. There is no state and nothing to construct:
 * each constant views a string literal that lives as long as the program, and VALUES gathers them
 * for code that needs to loop over the whole set.
 */
#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class AchievementEvents {
public:
    // A new name must also be added to VALUES and its size raised. Adding the entry alone fails to
    // compile, raising the size alone leaves an empty view at the end, and forgetting both
    // silently keeps the name out of the list.
    static constexpr std::string_view ON_MAX_KILL_COUNT_INCREASE            = "ON_MAX_KILL_COUNT_INCREASE";
    static constexpr std::string_view ON_MAX_REACHED_WAVE_INCREASE          = "ON_MAX_REACHED_WAVE_INCREASE";
    static constexpr std::string_view ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE = "ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE";
    static constexpr std::string_view ON_TOTAL_SPENT_MONEY_AMOUNT_INCREASE  = "ON_TOTAL_SPENT_MONEY_AMOUNT_INCREASE";
    static constexpr std::string_view ON_MAX_CHIP_EARN_INCREASE             = "ON_MAX_CHIP_EARN_INCREASE";
    static constexpr std::string_view ON_MAX_MONEY_HELD_AT_ONCE_INCREASE    = "ON_MAX_MONEY_HELD_AT_ONCE_INCREASE";
    static constexpr std::string_view ON_WEAPON_BUY_COUNT_INCREASE          = "ON_WEAPON_BUY_COUNT_INCREASE";
    static constexpr std::string_view ON_TURRET_BUY_COUNT_INCREASE          = "ON_TURRET_BUY_COUNT_INCREASE";
    static constexpr std::string_view ON_TURRET_UPGRADE_COUNT_INCREASE      = "ON_TURRET_UPGRADE_COUNT_INCREASE";
    static constexpr std::string_view ON_TURRET_SELL_COUNT_INCREASE         = "ON_TURRET_SELL_COUNT_INCREASE";
    static constexpr std::string_view ON_ACHIEVEMENT_STATUS_CHANGED         = "ON_ACHIEVEMENT_STATUS_CHANGED";
    static constexpr std::string_view ON_ACHIEVEMENT_UNLOCKED               = "ON_ACHIEVEMENT_UNLOCKED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 12> VALUES = {
        ON_MAX_KILL_COUNT_INCREASE,
        ON_MAX_REACHED_WAVE_INCREASE,
        ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE,
        ON_TOTAL_SPENT_MONEY_AMOUNT_INCREASE,
        ON_MAX_CHIP_EARN_INCREASE,
        ON_MAX_MONEY_HELD_AT_ONCE_INCREASE,
        ON_WEAPON_BUY_COUNT_INCREASE,
        ON_TURRET_BUY_COUNT_INCREASE,
        ON_TURRET_UPGRADE_COUNT_INCREASE,
        ON_TURRET_SELL_COUNT_INCREASE,
        ON_ACHIEVEMENT_STATUS_CHANGED,
        ON_ACHIEVEMENT_UNLOCKED,
    };
};

} // namespace bulwark
