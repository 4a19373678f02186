#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class InputButtonEvents {
public:
    static constexpr std::string_view FIRE_COMMAND_BUTTON   = "FIRE_COMMAND";
    static constexpr std::string_view AIM_COMMAND_BUTTON    = "AIM_COMMAND";
    static constexpr std::string_view RELOAD_COMMAND_BUTTON = "RELOAD_COMMAND";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 3> VALUES = {
        FIRE_COMMAND_BUTTON,
        AIM_COMMAND_BUTTON,
        RELOAD_COMMAND_BUTTON,
    };
};

} // namespace bulwark
