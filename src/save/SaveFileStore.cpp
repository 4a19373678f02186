#include "save/SaveFileStore.h"

#include "save/SaveCodec.h"
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using engine::Log;

// Nothing larger than the reader's stream limit can be a save; reading stops just past it.
constexpr std::size_t MAX_SAVE_FILE_SIZE = 16u << 20;
// Attempts at a free name when keeping a file aside within the same second.
constexpr int KEEP_ASIDE_ATTEMPTS = 100;

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

FileBytes ReadWhole(const fs::path& path) {
    FileBytes result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = fmt::format("cannot open {}: {}", path.string(), ErrorText(errno));
        return result;
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = fmt::format("cannot read {}: {}", path.string(), ErrorText(errno));
            ::close(fd);
            return result;
        }
        if (got == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), buffer, buffer + got);
        if (result.bytes.size() > MAX_SAVE_FILE_SIZE) {
            break; // the reader refuses it as too large
        }
    }
    ::close(fd);
    result.ok = true;
    return result;
}

/// Creates a unique empty file "<prefix>XXXXXX"; returns its descriptor (or -1) and its path.
int CreateUnique(const fs::path& prefix, fs::path& path) {
    std::string name = prefix.string() + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    path = name;
    return fd;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

SaveFileStore::SaveFileStore(std::filesystem::path folder, SaveFileIo& io)
    : m_Folder(std::move(folder)),
      m_MainPath(m_Folder / FILE_NAME),
      m_BackupPath(m_Folder / (std::string(FILE_NAME) + std::string(BACKUP_SUFFIX))),
      m_Io(io) {}

std::size_t SaveFileStore::RemoveStaleTemporaryFiles() {
    const std::string mainPrefix = std::string(FILE_NAME) + std::string(TEMPORARY_MARK);
    const std::string backupPrefix = std::string(FILE_NAME) + std::string(BACKUP_SUFFIX) + std::string(TEMPORARY_MARK);
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(m_Folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(mainPrefix) || name.starts_with(backupPrefix)) {
            std::error_code ignored;
            if (fs::remove(it->path(), ignored)) {
                ++removed;
            }
        }
    }
    if (removed > 0) {
        Log::Info("Removed {} unfinished save file(s) in {}", removed, m_Folder.string());
    }
    return removed;
}

SaveLoadResult SaveFileStore::Load() {
    RemoveStaleTemporaryFiles();
    SaveLoadResult result;
    const std::pair<SaveSource, const fs::path*> candidates[] = {{SaveSource::Main, &m_MainPath},
                                                                  {SaveSource::Backup, &m_BackupPath}};
    for (const auto& [source, path] : candidates) {
        std::error_code error;
        if (!fs::exists(*path, error) && !error) {
            continue;
        }
        const FileBytes file = ReadWhole(*path);
        std::string why = file.error;
        if (file.ok) {
            SaveDecodeResult decoded = SaveCodec::Decode(file.bytes);
            if (decoded.Ok()) {
                Log::Info("Save loaded from {}{}", path->string(), source == SaveSource::Backup ? " (the backup)" : "");
                result.game = std::move(decoded.game);
                result.source = source;
                return result;
            }
            why = decoded.error;
        }
        Log::Warning("Save file {} cannot be read: {}", path->string(), why);
        if (const auto aside = KeepAside(*path)) {
            Log::Warning("Kept the unreadable save file as {}", aside->string());
            result.keptAside.push_back(*aside);
        } else {
            Log::Error("Could not keep the unreadable save file {} aside; it will not be overwritten", path->string());
        }
    }
    if (result.keptAside.empty()) {
        Log::Info("No save file in {}; starting fresh", m_Folder.string());
    } else {
        Log::Warning("No readable save file in {}; starting fresh", m_Folder.string());
    }
    return result;
}

std::optional<std::filesystem::path> SaveFileStore::KeepAside(const std::filesystem::path& path) const {
    const std::string base = path.filename().string() + std::string(KEPT_ASIDE_MARK) + Timestamp();
    for (int attempt = 0; attempt < KEEP_ASIDE_ATTEMPTS; ++attempt) {
        const fs::path target = m_Folder / (attempt == 0 ? base : fmt::format("{}-{}", base, attempt));
        // link() never replaces an existing file, unlike rename().
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        std::error_code error;
        if (errno != ENOENT && !fs::exists(target, error) && !error && ::rename(path.c_str(), target.c_str()) == 0) {
            return target;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string SaveFileStore::WriteTemporary(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) const {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return fmt::format("cannot open {}: {}", path.string(), ErrorText(errno));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = m_Io.Write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            const std::string why = wrote < 0 ? ErrorText(errno) : "no progress";
            m_Io.Close(fd);
            return fmt::format("cannot write {}: {}", path.string(), why);
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (m_Io.Fsync(fd) != 0) {
        const std::string why = ErrorText(errno);
        m_Io.Close(fd);
        return fmt::format("cannot sync {}: {}", path.string(), why);
    }
    if (m_Io.Close(fd) != 0) {
        return fmt::format("cannot close {}: {}", path.string(), ErrorText(errno));
    }
    const FileBytes back = ReadWhole(path);
    if (!back.ok) {
        return back.error;
    }
    if (back.bytes != bytes) {
        return fmt::format("{} does not read back as written", path.string());
    }
    return {};
}

std::string SaveFileStore::MakeBackup() {
    fs::path linkPath;
    const fs::path prefix = m_Folder / (std::string(FILE_NAME) + std::string(BACKUP_SUFFIX) + std::string(TEMPORARY_MARK));
    const int fd = CreateUnique(prefix, linkPath);
    if (fd < 0) {
        return fmt::format("cannot create a temporary backup file: {}", ErrorText(errno));
    }
    ::close(fd);
    // A hard link makes the backup without copying; a copy serves where links are not supported.
    ::unlink(linkPath.c_str());
    std::string error;
    if (::link(m_MainPath.c_str(), linkPath.c_str()) != 0) {
        const FileBytes main = ReadWhole(m_MainPath);
        const int copy = ::open(linkPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (!main.ok || copy < 0) {
            return fmt::format("cannot copy {} to a backup", m_MainPath.string());
        }
        ::close(copy);
        error = WriteTemporary(linkPath, main.bytes);
    }
    if (error.empty() && m_Io.Rename(linkPath.c_str(), m_BackupPath.c_str()) != 0) {
        error = fmt::format("cannot rename the backup into place: {}", ErrorText(errno));
    }
    if (!error.empty()) {
        ::unlink(linkPath.c_str());
    }
    return error;
}

void SaveFileStore::SyncFolder() const {
    const int fd = ::open(m_Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || m_Io.Fsync(fd) != 0) {
        Log::Warning("Could not sync the save folder {}: {}", m_Folder.string(), ErrorText(errno));
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

SaveWriteResult SaveFileStore::Save(const SaveGame& game) {
    SaveWriteResult result;
    std::error_code folderError;
    fs::create_directories(m_Folder, folderError);
    if (folderError) {
        result.error = fmt::format("cannot create the save folder {}: {}", m_Folder.string(), folderError.message());
        Log::Error("Save failed: {}", result.error);
        return result;
    }
    const std::vector<std::uint8_t> bytes = SaveCodec::Encode(game);
    fs::path temporary;
    const int fd = CreateUnique(m_Folder / (std::string(FILE_NAME) + std::string(TEMPORARY_MARK)), temporary);
    if (fd < 0) {
        result.error = fmt::format("cannot create a temporary file in {}: {}", m_Folder.string(), ErrorText(errno));
        Log::Error("Save failed: {}", result.error);
        return result;
    }
    ::close(fd);
    std::string error = WriteTemporary(temporary, bytes);

    if (error.empty()) {
        // The file about to be replaced becomes the backup, but only if it is a good save: a file
        // that cannot be read is kept aside rather than overwritten, and if even that fails the
        // save is abandoned so the unread file survives.
        std::error_code existsError;
        const bool mainExists = fs::exists(m_MainPath, existsError) || existsError;
        if (mainExists) {
            const FileBytes current = ReadWhole(m_MainPath);
            if (current.ok && SaveCodec::Decode(current.bytes).Ok()) {
                const std::string backupError = MakeBackup();
                if (!backupError.empty()) {
                    Log::Warning("Save backup not updated: {}", backupError);
                }
            } else if (const auto aside = KeepAside(m_MainPath)) {
                Log::Warning("The save file could not be read; kept it as {}", aside->string());
            } else {
                error = fmt::format("{} cannot be read and cannot be kept aside; not writing over it",
                                    m_MainPath.string());
            }
        }
    }
    if (error.empty() && m_Io.Rename(temporary.c_str(), m_MainPath.c_str()) != 0) {
        error = fmt::format("cannot rename {} to {}: {}", temporary.string(), m_MainPath.string(), ErrorText(errno));
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        result.error = error;
        Log::Error("Save failed: {}", error);
        return result;
    }
    SyncFolder();
    result.ok = true;
    return result;
}

bool SaveFileStore::Exists() const {
    std::error_code error;
    return fs::exists(m_MainPath, error);
}

bool SaveFileStore::Delete() {
    bool ok = true;
    for (const fs::path* path : {&m_MainPath, &m_BackupPath}) {
        if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
            Log::Error("Could not delete {}: {}", path->string(), ErrorText(errno));
            ok = false;
        }
    }
    return ok;
}

} // namespace bulwark
