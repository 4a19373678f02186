#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class AudioEvents {
public:
    static constexpr std::string_view VOLUME_CHANGED = "VOLUME_CHANGED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 1> VALUES = {
        VOLUME_CHANGED,
    };
};

} // namespace bulwark
