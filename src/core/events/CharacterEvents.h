#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class CharacterEvents {
public:
    static constexpr std::string_view CHARACTER_MOVED = "CHARACTER_SPEED_CHANGED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 1> VALUES = {
        CHARACTER_MOVED,
    };
};

} // namespace bulwark
