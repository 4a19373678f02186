#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class ZombieEvents {
public:
    static constexpr std::string_view ZOMBIE_SPAWNED       = "ZOMBIE_SPAWNED";
    static constexpr std::string_view ZOMBIE_KILLED        = "ZOMBIE_KILLED";
    static constexpr std::string_view ZOMBIE_PASSED_BORDER = "ZOMBIE_PASSED_BORDER";
    static constexpr std::string_view ZOMBIE_HIT           = "ZOMBIE_HIT";
    static constexpr std::string_view ZOMBIE_DAMAGED       = "ZOMBIE_DAMAGED";
    static constexpr std::string_view ZOMBIE_WANDER_OVER   = "ZOMBIE_WANDER_OVER";
    static constexpr std::string_view BOSS_KILLED          = "BOSS_KILLED";
    static constexpr std::string_view BOSS_SPAWNED         = "BOSS_SPAWNED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 8> VALUES = {
        ZOMBIE_SPAWNED,
        ZOMBIE_KILLED,
        ZOMBIE_PASSED_BORDER,
        ZOMBIE_HIT,
        ZOMBIE_DAMAGED,
        ZOMBIE_WANDER_OVER,
        BOSS_KILLED,
        BOSS_SPAWNED,
    };
};

} // namespace bulwark
