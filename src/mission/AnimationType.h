#pragma once

#include "engine/resources/EnumNames.h"

#include <cstdint>

namespace bulwark {

/// Which boss entrance cinematic a boss wave plays.
enum class AnimationType : std::int32_t {
    JUMP_AND_TAUNT = 0,
    MOVE_AND_TURN = 1,
};

} // namespace bulwark

template <>
struct engine::EnumNames<bulwark::AnimationType> {
    static constexpr engine::EnumEntry<bulwark::AnimationType> Entries[] = {
        {"JUMP_AND_TAUNT", bulwark::AnimationType::JUMP_AND_TAUNT},
        {"MOVE_AND_TURN", bulwark::AnimationType::MOVE_AND_TURN},
    };
};
