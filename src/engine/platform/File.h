#pragma once

#include "engine/platform/Status.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {

/// Whole-file reading for data the engine loads (resources, preferences, saves), and moving a
/// file aside without ever replacing another.
class File {
public:
    enum class MoveResult { Moved, TargetExists, Failed };

    /// Reads the whole file into `out`. Reading stops once `out` holds more than `stopAfter`
    /// bytes, so a caller that refuses large files need not read them whole. The error names the
    /// path and the reason.
    static Status ReadAll(const std::filesystem::path& path, std::string& out,
                          std::size_t stopAfter = std::numeric_limits<std::size_t>::max());

    /// Moves `from` to `to` unless something named `to` exists, which is never replaced.
    [[nodiscard]] static MoveResult MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
};

} // namespace engine
