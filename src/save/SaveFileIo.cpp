/*
 * Forwards each call unchanged to its POSIX or C library counterpart, so return values and errno
 * reach the caller as the system set them.
 */
#include "save/SaveFileIo.h"

#include <cstdio>
#include <unistd.h>

namespace bulwark {

ssize_t SaveFileIo::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

int SaveFileIo::Fsync(int fd) { return ::fsync(fd); }

int SaveFileIo::Close(int fd) { return ::close(fd); }

int SaveFileIo::Rename(const char* from, const char* to) { return std::rename(from, to); }

SaveFileIo& SaveFileIo::System() {
    static SaveFileIo io;
    return io;
}

} // namespace bulwark
