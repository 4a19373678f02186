/*
 * Gives the animator parameters of windows, buttons, cards and fades one spelling as compile-time
 * constants, so callers need not repeat the literals.
 */
#pragma once

#include <string_view>

namespace bulwark {

/// Animator parameters of screens and buttons, by name.
class UIAnimationParameters {
public:
    // The text is what counts, not the constant's name.
    static constexpr std::string_view OPEN_WINDOW = "OpenWindow";
    static constexpr std::string_view CLOSE_WINDOW = "CloseWindow";
    static constexpr std::string_view BUTTON_NORMAL = "Normal";
    static constexpr std::string_view BUTTON_HIGHLIGHT = "Highlighted";
    static constexpr std::string_view BUTTON_PRESS = "Pressed";
    static constexpr std::string_view BUTTON_SELECT = "Selected";
    static constexpr std::string_view BUTTON_DISABLE = "Disabled";
    // The texts do not always mirror the names: BUTTON_PRESSUP stands for "PressedUp",
    // BUTTON_HIGHLIGHT for "Highlighted".
    static constexpr std::string_view BUTTON_PRESSUP = "PressedUp";
    static constexpr std::string_view CARD_FLIP = "Flip";
    static constexpr std::string_view SHRINK = "Shrink";
    static constexpr std::string_view EXPAND = "Expand";
    static constexpr std::string_view FADEIN = "FadeIn";
    static constexpr std::string_view FADEOUT = "FadeOut";
};

} // namespace bulwark
