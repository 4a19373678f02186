#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class GunEvents {
public:
    static constexpr std::string_view GUN_FIRED                = "GUN_FIRED";
    static constexpr std::string_view GUN_EQUIPPED             = "GUN_EQUIPPED";
    static constexpr std::string_view GUN_SWITCH_AIM           = "GUN_AIM_SWITCHED";
    static constexpr std::string_view GUN_PLUGGED_PART_CHANGED = "GUN_PLUG_CHANGE";
    static constexpr std::string_view GUN_RELOADED             = "GUN_RELOAD";
    static constexpr std::string_view GUN_PURCHASED            = "GUN_PURCHASED";
    static constexpr std::string_view GUN_RECOIL               = "GUN_RECOIL";
    static constexpr std::string_view GUN_RECOIL_END           = "GUN_RECOIL_END";
    static constexpr std::string_view OPEN_SCOPE               = "OPEN_SCOPE";
    static constexpr std::string_view CLOSE_SCOPE              = "CLOSE_SCOPE";
    static constexpr std::string_view GUN_ATTACHMENT_CHANGE    = "GUN_ATTACHMENT_CHANGE";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 11> VALUES = {
        GUN_FIRED,
        GUN_EQUIPPED,
        GUN_SWITCH_AIM,
        GUN_PLUGGED_PART_CHANGED,
        GUN_RELOADED,
        GUN_PURCHASED,
        GUN_RECOIL,
        GUN_RECOIL_END,
        OPEN_SCOPE,
        CLOSE_SCOPE,
        GUN_ATTACHMENT_CHANGE,
    };
};

} // namespace bulwark
