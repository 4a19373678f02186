#pragma once

#include "engine/platform/Status.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bulwark {

/// One line of a UI tree file (the input script's `ui_tree` line): one element as the player sees
/// it, so that end-to-end tests find what the screen shows, click it by path and read the result.
struct UiTreeRecord {
    std::string name;                     ///< object name
    std::string path;                     ///< names from its root object, "/"-separated
    std::vector<std::string> components;  ///< the game's own component classes on it
    std::optional<std::string> signature; ///< of a canvas or window
    std::optional<std::string> text;      ///< what it shows as text
    std::array<float, 4> rect{};          ///< x, y, width, height: screen pixels, origin top-left
    bool shown = false;                   ///< drawn now
    bool interactable = false;            ///< a click at its centre would reach it now
    std::vector<std::string> targets;     ///< labels of what a click runs

    /// One JSON object without a line break, fields in the order above, missing values as null.
    [[nodiscard]] std::string ToJsonLine() const;
    /// Writes `records` to `file`, one line each, replacing the file; fails naming the file.
    [[nodiscard]] static engine::Status WriteFile(const std::filesystem::path& file,
                                                  std::span<const UiTreeRecord> records);
};

} // namespace bulwark
