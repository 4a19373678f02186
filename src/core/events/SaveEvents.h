#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class SaveEvents {
public:
    static constexpr std::string_view LOADING_SAVE_COMPLETED = "LOADING_SAVE_COMPLETED";
    static constexpr std::string_view GAME_RESET             = "GAME_RESET";
    static constexpr std::string_view SAVE_GAME_STATE        = "SAVE_GAME_STATE";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 3> VALUES = {
        LOADING_SAVE_COMPLETED,
        GAME_RESET,
        SAVE_GAME_STATE,
    };
};

} // namespace bulwark
