#pragma once

#include "engine/platform/Status.h"

#include <filesystem>
#include <string_view>

namespace engine {

/// Replaces a whole file so that readers, and the disk after a power cut, see either the old
/// contents or the new ones, never a mix.
class AtomicFile {
public:
    /// Writes `contents` to a temporary file in the same folder, flushes it to disk, renames it
    /// over `path` and flushes the folder. The folder must exist. On failure the old file is
    /// untouched, the temporary file is removed and the error names the path and the reason.
    static Status Write(const std::filesystem::path& path, std::string_view contents);
};

} // namespace engine
