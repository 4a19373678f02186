#include "engine/platform/AtomicFile.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Reason() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

Status AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string target = path.string();
    if (!path.has_filename()) {
        return Status::Fail(fmt::format("cannot write '{}': not a file name", target));
    }

    std::string pattern = (folder / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return Status::Fail(fmt::format("cannot write '{}': cannot create a temporary file: {}", target, Reason()));
    }
    const std::string temp(name.data());
    const auto fail = [&](const char* step) {
        const std::string reason = Reason();
        ::unlink(temp.c_str());
        return Status::Fail(fmt::format("cannot write '{}': {} failed: {}", target, step, reason));
    };

    // A replaced file keeps its permissions; a new one stays private to the user (0600).
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        (void)::fchmod(fd, existing.st_mode & 07777);
    }
    if (!WriteAll(fd, contents)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("write");
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("flush");
    }
    // Close can report a delayed write error; it must not be ignored.
    if (::close(fd) != 0) {
        return fail("close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail("rename");
    }

    // The new contents are in place; flushing the folder makes the rename itself durable.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::fsync(folderFd) != 0) {
        Log::Warning("'{}' was written but its folder could not be flushed: {}", target, Reason());
    }
    if (folderFd >= 0) {
        ::close(folderFd);
    }
    return Status::Ok();
}

} // namespace engine
