#pragma once

#include "engine/platform/FileIo.h"
#include "engine/platform/Status.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

/// Replaces a whole file so that readers, and the disk after a power cut, see either the old
/// contents or the new ones, never a mix. The new contents go to a unique temporary file in the
/// same folder ("<name>.tmp-XXXXXX"), written in full, flushed to disk, closed and read back;
/// that file is renamed over the target and the folder is flushed. A replaced file keeps its
/// permissions; a new one is private to the user (0600). Every file call that can lose data goes
/// through a FileIo.
class AtomicFile {
public:
    /// Temporary files are named "<target name><TEMPORARY_MARK><six random characters>".
    static constexpr std::string_view TEMPORARY_MARK = ".tmp-";

    /// New contents waiting in their temporary file; Commit puts them in place. Destroyed
    /// uncommitted, it removes the temporary file, so a write abandoned halfway leaves nothing.
    class [[nodiscard]] Staged {
    public:
        Staged(Staged&& other) noexcept;
        Staged(const Staged&) = delete;
        Staged& operator=(const Staged&) = delete;
        Staged& operator=(Staged&&) = delete;
        ~Staged();

        /// Ok when the temporary file holds the contents as given; else why not (and no file is left).
        [[nodiscard]] const Status& Result() const noexcept { return m_Result; }
        /// Renames the temporary file over the target and flushes the folder. Only after an ok
        /// Result, once. On failure the target is untouched and the temporary file removed.
        [[nodiscard]] Status Commit();

    private:
        friend class AtomicFile;
        Staged(std::filesystem::path target, FileIo& io) : m_Target(std::move(target)), m_Io(&io) {}

        std::filesystem::path m_Target;
        std::filesystem::path m_Temporary; ///< empty once renamed or removed
        FileIo* m_Io;
        Status m_Result;
    };

    /// Writes `contents` to a new temporary file beside `path` (see the class note). The folder
    /// must exist. Errors name the path and the reason.
    static Staged Stage(const std::filesystem::path& path, std::string_view contents, FileIo& io = FileIo::System());

    /// Stages `contents` and commits them: on failure the old file is untouched, no temporary
    /// file is left and the error names the path and the reason.
    static Status Write(const std::filesystem::path& path, std::string_view contents, FileIo& io = FileIo::System());

    /// Replaces `copy` with what `source` holds, as atomically as Write: by a hard link where the
    /// folder supports them (no data is copied), else by writing a copy.
    static Status Copy(const std::filesystem::path& source, const std::filesystem::path& copy,
                       FileIo& io = FileIo::System());

    /// Removes the temporary files that writes to `path` cut short (by a crash) left behind.
    /// Returns how many. Call it before writing, never while another write to `path` runs.
    static std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& path);
};

} // namespace engine
