#pragma once

#include "engine/platform/Status.h"

#include <filesystem>
#include <string>

namespace engine {

/// Whole-file reading for data the engine loads (resources, preferences).
class File {
public:
    /// Reads the whole file into `out`. The error names the path and the reason.
    static Status ReadAll(const std::filesystem::path& path, std::string& out);
};

} // namespace engine
