/*
 * Keeps the tag strings as compile-time constants, so code using them shares one spelling.
 */
#pragma once

#include <string_view>

namespace bulwark {

class ObjectTags {
public:
    static constexpr std::string_view TURRET_SLOT_TAG = "TurretSlot";
    static constexpr std::string_view CHARACTER_TAG = "Character";
    static constexpr std::string_view ZOMBIE_TAG = "Zombie";
};

} // namespace bulwark
