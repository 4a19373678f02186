#pragma once

#include <cstddef>
#include <sys/types.h>

namespace bulwark {

/// The file calls through which the save store writes, so tests can make them fail (a full disk,
/// an I/O error, short writes) exactly where they choose. The calls behave like their POSIX
/// namesakes: -1 with errno set on failure.
class SaveFileIo {
public:
    virtual ~SaveFileIo() = default;

    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);

    /// The real calls.
    [[nodiscard]] static SaveFileIo& System();
};

} // namespace bulwark
