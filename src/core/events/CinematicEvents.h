#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class CinematicEvents {
public:
    static constexpr std::string_view STAGE_CONSTRUCTED                   = "STAGE_CONSTRUCTED";
    static constexpr std::string_view WAVE_ENTRANCE_ANIMATION_STARTED     = "WAVE_ENTRANCE_ANIMATION_STARTED";
    static constexpr std::string_view WAVE_ENTRANCE_FINISH_FADEIN_STARTED = "WAVE_ENTRANCE_FINISH_FADEIN_STARTED";
    static constexpr std::string_view WAVE_ENTRANCE_ANIMATION_FINISHED    = "WAVE_ENTRANCE_ANIMATION_FINISHED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 4> VALUES = {
        STAGE_CONSTRUCTED,
        WAVE_ENTRANCE_ANIMATION_STARTED,
        WAVE_ENTRANCE_FINISH_FADEIN_STARTED,
        WAVE_ENTRANCE_ANIMATION_FINISHED,
    };
};

} // namespace bulwark
