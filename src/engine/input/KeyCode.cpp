/*
 * Converts between key codes and their names through one table indexed by the enum's value.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// Entries must keep KeyCode's order, since an entry's index is cast straight to and from a key.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> NAMES{
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Escape", "Space", "Return", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) noexcept {
    // Relies on A to Z being consecutive in the enum: 'c' is A + 2, which is C.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    }
    // Starts at 1 so that "None" yields no key.
    for (std::size_t i = 1; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    return index < NAMES.size() ? NAMES[index] : NAMES[0];
}

} // namespace engine
