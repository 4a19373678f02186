/*
 * Holds animator parameter names as compile-time string views, so that callers can share one
 * spelling instead of repeating literals. The views point at string literals, so they stay valid
 * for the whole run and need no allocation. Constant and text are independent: renaming a constant
 * changes nothing at run time, while editing its text changes the name callers pass on.
 */
#pragma once

#include <string_view>

namespace bulwark {

/// Animator parameters of characters, zombies and weapons, by name.
class AnimationParameters {
public:
    static constexpr std::string_view WALK_TYPE = "WalkType";
    static constexpr std::string_view WALK = "Walk";
    static constexpr std::string_view ATTACK_TYPE = "AttackType";
    static constexpr std::string_view DIE_TYPE = "DieType";
    static constexpr std::string_view DIE_BODY_PART = "DieBodyPart";
    static constexpr std::string_view IS_ATTACKING = "IsAttacking";
    static constexpr std::string_view DIE = "Die";
    static constexpr std::string_view IS_DYING = "IsDying";
    static constexpr std::string_view RESET = "Reset";
    static constexpr std::string_view HIT_BODY_PART = "HitBodyPart";
    static constexpr std::string_view IS_RUNNING = "IsRunning";
    static constexpr std::string_view FIRE = "Fire";
    static constexpr std::string_view RELOAD = "Reload";
    static constexpr std::string_view BACK_TO_DEFAULT = "BackToDefault";
    static constexpr std::string_view ENTER = "Enter";
    static constexpr std::string_view TAUNT = "Taunt";
    static constexpr std::string_view ROTATE_RIGHT = "RotateRight";
    static constexpr std::string_view HIT = "Hit";
};

} // namespace bulwark
