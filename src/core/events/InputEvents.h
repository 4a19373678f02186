#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class InputEvents {
public:
    static constexpr std::string_view FIRE_COMMAND   = "FIRE_COMMAND_CONCRETE";
    static constexpr std::string_view AIM_COMMAND    = "AIM_COMMAND_CONCRETE";
    static constexpr std::string_view RELOAD_COMMAND = "RELOAD_COMMAND_CONCRETE";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 3> VALUES = {
        FIRE_COMMAND,
        AIM_COMMAND,
        RELOAD_COMMAND,
    };
};

} // namespace bulwark
