/*
 * Gives the screen names as compile-time string constants, each with a value spelled exactly like
 * its identifier. Code that names a screen through a constant has its spelling checked by the
 * compiler, whereas a mistyped literal would still build and simply match no screen. Renaming an
 * identifier leaves its value unchanged, so the two have to be edited together.
 */
#pragma once

#include <string_view>

namespace bulwark {

/// Signatures of the screens (canvases); a canvas registers with the UI manager under one.
class CanvasSignatures {
public:
    static constexpr std::string_view HUD_CANVAS = "HUD_CANVAS";
    static constexpr std::string_view MENU_CANVAS = "MENU_CANVAS";
    static constexpr std::string_view INVENTORY_CANVAS = "INVENTORY_CANVAS";
    static constexpr std::string_view ARMORY_CANVAS = "ARMORY_CANVAS";
    static constexpr std::string_view PERKS_CANVAS = "PERKS_CANVAS";
    static constexpr std::string_view BOOSTER_CANVAS = "BOOSTER_CANVAS";
    static constexpr std::string_view ACHIEVEMENTS_CANVAS = "ACHIEVEMENTS_CANVAS";
    static constexpr std::string_view TROPHY_CANVAS = "TROPHY_CANVAS";
    static constexpr std::string_view SETTINGS_CANVAS = "SETTINGS_CANVAS";
    static constexpr std::string_view DAILY_TASK_CANVAS = "DAILY_TASK_CANVAS";
    static constexpr std::string_view WEAPON_ARMORY_CANVAS = "WEAPON_ARMORY_CANVAS";
    static constexpr std::string_view TURRET_ARMORY_CANVAS = "TURRET_ARMORY_CANVAS";
    static constexpr std::string_view DUMMY_CANVAS = "DUMMY_CANVAS";
};

} // namespace bulwark
