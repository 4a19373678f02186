/*
 * Gathers the window names as compile-time text constants, with no state and nothing to construct.
 * UIWindowBase holds its signature as its own string, so the two agree only when they match
 * character for character.
 */
#pragma once

#include <string_view>

namespace bulwark {

/// Signatures of the windows; a window registers with its canvas under one.
class WindowSignatures {
public:
    // The views point at string literals, which live as long as the program, so they can be kept
    // without a copy.
    static constexpr std::string_view INVENTORY_WINDOW = "INVENTORY_WINDOW";
    static constexpr std::string_view SETTINGS_WINDOW = "SETTINGS_WINDOW";
    static constexpr std::string_view MAIN_MENU_WINDOW = "MAIN_MENU_WINDOW";
    static constexpr std::string_view HUD_WINDOW = "HUD_WINDOW";
    /// Written with a space: saved layouts name it so.
    static constexpr std::string_view HELP_WINDOW = "HELP WINDOW";
    static constexpr std::string_view TURRET_PLACEMENT_WINDOW = "TURRET_PLACEMENT_WINDOW";
    static constexpr std::string_view GAME_OVER_WINDOW = "GAME_OVER_WINDOW";
    // This text is also the ending of the weapon and turret armory signatures, so only a
    // comparison of the whole text tells the three apart.
    static constexpr std::string_view ARMORY_WINDOW = "ARMORY_WINDOW";
    static constexpr std::string_view PERKS_WINDOW = "PERKS_WINDOW";
    static constexpr std::string_view BOOSTER_WINDOW = "BOOSTER_WINDOW";
    static constexpr std::string_view ACHIEVEMENTS_WINDOW = "ACHIEVEMENTS_WINDOW";
    static constexpr std::string_view TROPHY_WINDOW = "TROPHY_WINDOW";
    static constexpr std::string_view DAILY_TASK_WINDOW = "DAILY_TASK_WINDOW";
    static constexpr std::string_view WEAPON_ARMORY_WINDOW = "WEAPON_ARMORY_WINDOW";
    static constexpr std::string_view TURRET_ARMORY_WINDOW = "TURRET_ARMORY_WINDOW";
};

} // namespace bulwark
