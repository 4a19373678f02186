#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Keyboard keys the game reads, by the character printed on them.
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// The key of a name as input scripts write it: "K", "7", "Escape", "Space", "LeftShift", "F1"...
/// (letters in either case); nothing for an unknown name.
[[nodiscard]] std::optional<KeyCode> KeyCodeFromName(std::string_view name) noexcept;
/// The name of a key ("K", "7", "Escape"); "None" for None and Count.
[[nodiscard]] std::string_view KeyCodeName(KeyCode key) noexcept;

} // namespace engine
