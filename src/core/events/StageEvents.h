#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class StageEvents {
public:
    static constexpr std::string_view STAGE_END_ANIMATION_STARTED   = "STAGE_END_ANIMATION_STARTED";
    static constexpr std::string_view STAGE_END_ANIMATION_FINISHED  = "STAGE_END_ANIMATION_FINISHED";
    static constexpr std::string_view STAGE_STARTED                 = "STAGE_STARTED";
    static constexpr std::string_view STAGE_CLEARED                 = "STAGE_CLEARED";
    static constexpr std::string_view BONUS_STAGE_STARTED           = "BONUS_STAGE_STARTED";
    static constexpr std::string_view BONUS_STAGE_ENDED             = "BONUS_STAGE_ENDED";
    static constexpr std::string_view BONUS_STAGE_OBJECTIVE_REACHED = "BONUS_STAGE_OBJECTIVE_REACHED";
    static constexpr std::string_view BONUS_STAGE_PAUSED            = "BONUS_STAGE_PAUSED";
    static constexpr std::string_view BONUS_STAGE_RESUMED           = "BONUS_STAGE_RESUMED";
    static constexpr std::string_view BONUS_STAGE_ABORTED           = "BONUS_STAGE_ABORTED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 10> VALUES = {
        STAGE_END_ANIMATION_STARTED,
        STAGE_END_ANIMATION_FINISHED,
        STAGE_STARTED,
        STAGE_CLEARED,
        BONUS_STAGE_STARTED,
        BONUS_STAGE_ENDED,
        BONUS_STAGE_OBJECTIVE_REACHED,
        BONUS_STAGE_PAUSED,
        BONUS_STAGE_RESUMED,
        BONUS_STAGE_ABORTED,
    };
};

} // namespace bulwark
