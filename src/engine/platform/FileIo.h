#pragma once

#include <cstddef>
#include <sys/types.h>

namespace engine {

/// The file calls through which durable writes go (see AtomicFile), so tests can make them fail
/// (a full disk, an I/O error, short writes) exactly where they choose. The calls behave like
/// their POSIX namesakes: -1 with errno set on failure.
class FileIo {
public:
    virtual ~FileIo() = default;

    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);

    /// The real calls.
    [[nodiscard]] static FileIo& System();
};

} // namespace engine
