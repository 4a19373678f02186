/*
 * Reads whole files in chunks and moves files without overwriting a target, reporting failures
 * through return values. ReadAll hands over its result only after a complete, error-free pass, so
 * `out` keeps its old contents on failure.
 */
#include "engine/platform/File.h"

#include <fmt/format.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

Status File::ReadAll(const std::filesystem::path& path, std::string& out, std::size_t stopAfter) {
    std::error_code error;
    // On Linux a folder can be opened as a stream and fails only when read, so it is caught first
    // to give a clear reason.
    if (std::filesystem::is_directory(path, error)) {
        return Status::Fail(fmt::format("cannot read '{}': it is a folder", path.string()));
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return Status::Fail(fmt::format("cannot read '{}': {}", path.string(), std::strerror(errno)));
    }
    std::string contents;
    std::array<char, 64 * 1024> buffer;
    // The limit is tested between chunks: with stopAfter 10, a 1 MiB file yields 65536 bytes. The
    // last, short read sets the fail state, but gcount still reports its bytes.
    while (contents.size() <= stopAfter && stream) {
        stream.read(buffer.data(), buffer.size());
        contents.append(buffer.data(), static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        return Status::Fail(fmt::format("cannot read '{}': read error", path.string()));
    }
    out = std::move(contents);
    return Status::Ok();
}

File::MoveResult File::MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // link() never replaces an existing file, unlike rename().
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveResult::Moved;
    }
    if (errno == EEXIST) {
        return MoveResult::TargetExists;
    }
    // Where links are not supported, a rename after checking that the name is free.
    std::error_code error;
    if (errno != ENOENT && !std::filesystem::exists(to, error) && !error && std::rename(from.c_str(), to.c_str()) == 0) {
        return MoveResult::Moved;
    }
    return MoveResult::Failed;
}

} // namespace engine
