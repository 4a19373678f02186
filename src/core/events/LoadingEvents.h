#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class LoadingEvents {
public:
    static constexpr std::string_view LOADING_STARTED  = "LOADING_STARTED";
    static constexpr std::string_view LOADING_PROGRESS = "LOADING_PROGRESS";
    static constexpr std::string_view LOADING_FINISHED = "LOADING_FINISHED";
    static constexpr std::string_view FADE_IN_SCREEN   = "FADE_IN_SCREEN";
    static constexpr std::string_view FADE_OUT_SCREEN  = "FADE_OUT_SCREEN";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 5> VALUES = {
        LOADING_STARTED,
        LOADING_PROGRESS,
        LOADING_FINISHED,
        FADE_IN_SCREEN,
        FADE_OUT_SCREEN,
    };
};

} // namespace bulwark
