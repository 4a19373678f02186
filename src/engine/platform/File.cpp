#include "engine/platform/File.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

Status File::ReadAll(const std::filesystem::path& path, std::string& out) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return Status::Fail(fmt::format("cannot read '{}': it is a folder", path.string()));
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return Status::Fail(fmt::format("cannot read '{}': {}", path.string(), std::strerror(errno)));
    }
    std::string contents((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return Status::Fail(fmt::format("cannot read '{}': read error", path.string()));
    }
    out = std::move(contents);
    return Status::Ok();
}

} // namespace engine
