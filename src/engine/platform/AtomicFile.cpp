/*
 * Replaces files so that a reader sees either the old contents or the complete new ones. Stage
 * writes a temporary file beside the target, syncs it, closes it and reads it back; Commit renames
 * it over the target and then flushes the folder. A Staged object owns its temporary file until
 * Commit takes it, and its destructor deletes whatever was not committed. Errors during staging
 * are stored in the object and returned by Commit, so the target stays as it was. Copy follows the
 * same rename path but starts from a hard link where it can.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/File.h"
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// A bare file name has an empty parent path, which can't be opened as a folder, so "." stands in
// for it.
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

/// Creates a unique empty file beside `path`, named after it; returns its descriptor (or -1 with
/// errno set) and fills `temporary`.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    // mkostemp replaces the six X characters in this buffer with the unique part. Staying in the
    // target's folder keeps the later rename within one directory.
    std::string name = fmt::format("{}{}XXXXXX", path.string(), AtomicFile::TEMPORARY_MARK);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    temporary = std::move(name);
    return fd;
}

/// Writes all of `contents`, resuming after short writes and interruptions. Empty when done.
std::string WriteAll(FileIo& io, int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        // A write may accept only part of the data: of 10 bytes, 4 may go first, and the next call
        // then starts at offset 4 with 6 left.
        const ssize_t wrote = io.Write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes written counts as a failure too, as retrying could loop forever.
        if (wrote <= 0) {
            return wrote < 0 ? ErrorText(errno) : "no progress";
        }
        done += static_cast<std::size_t>(wrote);
    }
    return {};
}

/// Makes the renames in `folder` durable. A failure only warns: the new contents are in place.
void FlushFolder(FileIo& io, const fs::path& folder, const fs::path& written) {
    // Syncing a file does not make its directory entry durable, so the folder needs its own fsync
    // after a rename.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || io.Fsync(fd) != 0) {
        Log::Warning("'{}' was written but its folder could not be flushed: {}", written.string(), ErrorText(errno));
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

/// Renames `from` over `to`; on failure removes `from` and says why.
Status RenameOver(FileIo& io, const fs::path& from, const fs::path& to) {
    if (io.Rename(from.c_str(), to.c_str()) != 0) {
        // Saved before unlink, which may overwrite errno.
        const std::string why = ErrorText(errno);
        ::unlink(from.c_str());
        return Status::Fail(fmt::format("cannot rename '{}' to '{}': {}", from.string(), to.string(), why));
    }
    return Status::Ok();
}

} // namespace

// The moved-from object must end with an empty m_Temporary, or its destructor would delete the
// file that the new owner still has to commit.
AtomicFile::Staged::Staged(Staged&& other) noexcept
    : m_Target(std::move(other.m_Target)),
      m_Temporary(std::exchange(other.m_Temporary, {})),
      m_Io(other.m_Io),
      m_Result(std::move(other.m_Result)) {}

AtomicFile::Staged::~Staged() {
    if (!m_Temporary.empty()) {
        ::unlink(m_Temporary.c_str());
    }
}

Status AtomicFile::Staged::Commit() {
    if (!m_Result) {
        return m_Result;
    }
    assert(!m_Temporary.empty() && "AtomicFile::Staged committed twice");
    // Ownership ends before the rename: on success the temporary name is gone, and on failure
    // RenameOver has already removed it, so the destructor has nothing left to do.
    const fs::path temporary = std::exchange(m_Temporary, {});
    if (Status renamed = RenameOver(*m_Io, temporary, m_Target); !renamed) {
        return renamed;
    }
    FlushFolder(*m_Io, FolderOf(m_Target), m_Target);
    return Status::Ok();
}

AtomicFile::Staged AtomicFile::Stage(const std::filesystem::path& path, std::string_view contents, FileIo& io) {
    Staged staged(path, io);
    const std::string target = path.string();
    if (!path.has_filename()) {
        staged.m_Result = Status::Fail(fmt::format("cannot write '{}': not a file name", target));
        return staged;
    }
    const int fd = CreateTemporary(path, staged.m_Temporary);
    if (fd < 0) {
        const std::string why = ErrorText(errno);
        // No file was created, so the destructor must not try to unlink this name. The later
        // failures keep the path set and leave the cleanup to the destructor.
        staged.m_Temporary.clear();
        staged.m_Result = Status::Fail(fmt::format("cannot write '{}': cannot create a temporary file: {}", target, why));
        return staged;
    }
    const auto fail = [&](std::string_view step, const std::string& why) {
        staged.m_Result = Status::Fail(fmt::format("cannot {} '{}': {}", step, target, why));
    };

    struct stat existing {};
    // mkostemp creates the file with mode 0600, so replacing a 0644 file would otherwise tighten
    // its permissions. The mask drops the file type bits.
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        (void)::fchmod(fd, existing.st_mode & 07777);
    }
    if (const std::string why = WriteAll(io, fd, contents); !why.empty()) {
        io.Close(fd);
        fail("write", why);
        return staged;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (io.Fsync(fd) != 0) {
        const std::string why = ErrorText(errno);
        io.Close(fd);
        fail("sync", why);
        return staged;
    }
    // Close can report a delayed write error; it must not be ignored.
    if (io.Close(fd) != 0) {
        fail("close", ErrorText(errno));
        return staged;
    }
    // What the disk gives back is what counts; one byte more than written shows a longer file.
    std::string back;
    if (Status read = File::ReadAll(staged.m_Temporary, back, contents.size()); !read) {
        staged.m_Result = std::move(read);
    } else if (back != contents) {
        fail("verify", "it does not read back as written");
    }
    return staged;
}

Status AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, FileIo& io) {
    Staged staged = Stage(path, contents, io);
    return staged.Commit();
}

// A hard link avoids copying any bytes, but source and copy then share one file: replacing the
// source by rename leaves the copy alone, while writing into it in place would change both. If
// linking fails, as it does across file systems, the contents are read and written through Write.
Status AtomicFile::Copy(const std::filesystem::path& source, const std::filesystem::path& copy, FileIo& io) {
    fs::path link;
    const int fd = CreateTemporary(copy, link);
    if (fd < 0) {
        return Status::Fail(fmt::format("cannot copy '{}' to '{}': cannot create a temporary file: {}",
                                        source.string(), copy.string(), ErrorText(errno)));
    }
    // The unique name is reserved; the link takes its place.
    ::close(fd);
    ::unlink(link.c_str());
    if (::link(source.c_str(), link.c_str()) != 0) {
        std::string contents;
        if (Status read = File::ReadAll(source, contents); !read) {
            return read;
        }
        return Write(copy, contents, io);
    }
    if (Status renamed = RenameOver(io, link, copy); !renamed) {
        return renamed;
    }
    FlushFolder(io, FolderOf(copy), copy);
    return Status::Ok();
}

// Matches by name prefix alone, so it must not run while a Staged for the same path is waiting to
// commit. A folder that can't be opened gives 0.
std::size_t AtomicFile::RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
    const std::string prefix = fmt::format("{}{}", path.filename().string(), TEMPORARY_MARK);
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(FolderOf(path), error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            // Counts only files really deleted. The separate error code lets the scan go on after
            // a failed removal.
            removed += fs::remove(it->path(), ignored) ? 1 : 0;
        }
    }
    return removed;
}

} // namespace engine
