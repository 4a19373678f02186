/*
 * Names the bus events that steer a run, from starting, pausing and restarting waves to attacks on
 * the base, its repair and the end of the game, so that publishers and subscribers share one
 * spelling.
 */
#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class MissionEvents {
public:
    // The text on the bus is "START_WAVE", shorter than the constant, so a log or a comparison by
    // text must use that form.
    static constexpr std::string_view START_NEW_WAVE              = "START_WAVE";
    static constexpr std::string_view WAVE_CLEARED                = "WAVE_CLEARED";
    // Travels as "WAVE_TIMER_UPDATE", without the word COUNTDOWN.
    static constexpr std::string_view WAVE_COUNTDOWN_TIMER_UPDATE = "WAVE_TIMER_UPDATE";
    static constexpr std::string_view PAUSE_GAME                  = "PAUSE_GAME";
    static constexpr std::string_view RESUME_GAME                 = "RESUME_GAME";
    static constexpr std::string_view ATTACK_BASE                 = "ATTACK_BASE";
    static constexpr std::string_view BASE_HEALTH_CHANGE          = "BASE_HEALTH_CHANGE";
    // The string has a space where the constant has an underscore. EconomyManager subscribes
    // through the constant, with a handler that takes no arguments, and charges one fixed repair
    // cost.
    static constexpr std::string_view REPAIR_BASE                 = "REPAIR BASE";
    static constexpr std::string_view GAME_OVER                   = "GAME_OVER";
    static constexpr std::string_view CONTINUE_SECOND_CHANCE      = "CONTINUE_SECOND_CHANCE";
    static constexpr std::string_view ABORT_GAME                  = "ABORT_GAME";
    static constexpr std::string_view RESTART_WAVE                = "RESTART_WAVE";
    static constexpr std::string_view ON_REACHED_MAX_WAVE_CHANGED = "ON_REACHED_MAX_WAVE_CHANGED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 13> VALUES = {
        START_NEW_WAVE,
        WAVE_CLEARED,
        WAVE_COUNTDOWN_TIMER_UPDATE,
        PAUSE_GAME,
        RESUME_GAME,
        ATTACK_BASE,
        BASE_HEALTH_CHANGE,
        REPAIR_BASE,
        GAME_OVER,
        CONTINUE_SECOND_CHANCE,
        ABORT_GAME,
        RESTART_WAVE,
        ON_REACHED_MAX_WAVE_CHANGED,
    };
};

} // namespace bulwark
