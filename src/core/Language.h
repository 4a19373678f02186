#pragma once

#include <string_view>

namespace bulwark {

/// The display languages; the member's name is also the language's element name in the text table.
enum class Language : int { en = 0, count = 1 };

/// "en"; "count" for values outside the list.
[[nodiscard]] constexpr std::string_view LanguageName(Language language) noexcept {
    return language == Language::en ? std::string_view("en") : std::string_view("count");
}

/// The groups of text keys; the first part of a key ("word.equip") names its group.
enum class TextGroups : int {
    menu = 0,
    settings = 1,
    trophy = 2,
    armory = 3,
    prompt = 4,
    short_dialogue = 5,
    daily_task = 6,
    word = 7,
    achievement_name = 8,
    achievement_description = 9,
    game_over = 10,
    map = 11,
    popup = 12,
};

[[nodiscard]] std::string_view TextGroupName(TextGroups group) noexcept;

} // namespace bulwark
