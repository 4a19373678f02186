/*
 * Keeps the game's save on disk as a main file and a backup, with SaveCodec converting the bytes
 * and engine::AtomicFile replacing the files. Load() tries the main file, then the backup, and
 * moves aside what it cannot decode. Save() stages the new bytes first, deals with the old main
 * file second and commits last, so the old save is still there if an early step fails.
 */
#include "save/SaveFileStore.h"

#include "save/SaveCodec.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/File.h"
#include "engine/platform/Log.h"

#include <span>
#include <system_error>

namespace bulwark {
namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::File;
using engine::Log;

// Nothing larger than the reader's stream limit can be a save; reading stops just past it.
constexpr std::size_t MAX_SAVE_FILE_SIZE = 16u << 20;
// Attempts at a free name when keeping a file aside within the same second.
constexpr int KEEP_ASIDE_ATTEMPTS = 100;

// These two helpers return views, not copies: the buffer passed in must outlive them.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view Text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Zero-padding keeps the width fixed, so 9:05:07 becomes 090507 and names sort by time.
std::string Timestamp() {
    const engine::LocalDateTime now = engine::Clock::SystemNow();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

} // namespace

// Members initialise in declaration order, so both paths are built from m_Folder after the
// parameter has been moved from. `io` is kept by reference and must outlive the store.
SaveFileStore::SaveFileStore(std::filesystem::path folder, engine::FileIo& io)
    : m_Folder(std::move(folder)),
      m_MainPath(m_Folder / FILE_NAME),
      m_BackupPath(m_Folder / (std::string(FILE_NAME) + std::string(BACKUP_SUFFIX))),
      m_Io(io) {}

std::size_t SaveFileStore::RemoveStaleTemporaryFiles() {
    const std::size_t removed =
        AtomicFile::RemoveStaleTemporaryFiles(m_MainPath) + AtomicFile::RemoveStaleTemporaryFiles(m_BackupPath);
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
        // Only a definite "not there" skips the file. If the check itself fails, the read is still
        // tried, so the reason gets logged.
        if (!fs::exists(*path, error) && !error) {
            continue;
        }
        std::string contents;
        const engine::Status read = File::ReadAll(*path, contents, MAX_SAVE_FILE_SIZE);
        std::string why = read.Error();
        if (read) {
            SaveDecodeResult decoded = SaveCodec::Decode(Bytes(contents));
            if (decoded.Ok()) {
                Log::Info("Save loaded from {}{}", path->string(), source == SaveSource::Backup ? " (the backup)" : "");
                result.game = std::move(decoded.game);
                result.source = source;
                return result;
            }
            why = decoded.error;
        }
        Log::Warning("Save file {} cannot be read: {}", path->string(), why);
        // Moving the bad file away frees its name for the next Save(). The loop then goes on, so a
        // result can hold both a game from the backup and a kept-aside path.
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
        // The first try uses the bare name and later ones add -1 up to -99, so two files kept
        // within the same second both survive.
        const fs::path target = m_Folder / (attempt == 0 ? base : fmt::format("{}-{}", base, attempt));
        switch (File::MoveWithoutReplacing(path, target)) {
        case File::MoveResult::Moved:
            return target;
        case File::MoveResult::TargetExists:
            continue;
        case File::MoveResult::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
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
    // Staging comes before the old files are touched, so a full disk shows up while both are still
    // as they were.
    AtomicFile::Staged staged = AtomicFile::Stage(m_MainPath, Text(bytes), m_Io);
    std::string error = staged.Result().Error();

    if (error.empty()) {
        // The file about to be replaced becomes the backup, but only if it is a good save: a file
        // that cannot be read is kept aside rather than overwritten, and if even that fails the
        // save is abandoned so the unread file survives.
        std::error_code existsError;
        // A failed check counts as existing, so the file must decode or be moved aside before
        // anything replaces it. With no main file, an older backup stays as it is.
        const bool mainExists = fs::exists(m_MainPath, existsError) || existsError;
        if (mainExists) {
            std::string current;
            if (File::ReadAll(m_MainPath, current, MAX_SAVE_FILE_SIZE) && SaveCodec::Decode(Bytes(current)).Ok()) {
                // A failed backup only warns: the main file has just been decoded and the new save
                // is already staged.
                if (const engine::Status backup = AtomicFile::Copy(m_MainPath, m_BackupPath, m_Io); !backup) {
                    Log::Warning("Save backup not updated: {}", backup.Error());
                }
            } else if (const auto aside = KeepAside(m_MainPath)) {
                Log::Warning("The save file could not be read; kept it as {}", aside->string());
            } else {
                error = fmt::format("{} cannot be read and cannot be kept aside; not writing over it",
                                    m_MainPath.string());
            }
        }
    }
    if (error.empty()) {
        error = staged.Commit().Error();
    }
    if (!error.empty()) {
        result.error = error;
        Log::Error("Save failed: {}", error);
        return result;
    }
    result.ok = true;
    return result;
}

bool SaveFileStore::Exists() const {
    std::error_code error;
    // A backup alone does not count, though Load() can use one.
    return fs::exists(m_MainPath, error);
}

bool SaveFileStore::Delete() {
    bool ok = true;
    for (const fs::path* path : {&m_MainPath, &m_BackupPath}) {
        std::error_code error;
        // remove() returns false without an error for a file that was not there, which counts as
        // deleted. A failure on the main file does not stop the attempt on the backup.
        if (!fs::remove(*path, error) && error) {
            Log::Error("Could not delete {}: {}", path->string(), error.message());
            ok = false;
        }
    }
    return ok;
}

} // namespace bulwark
