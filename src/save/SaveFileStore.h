#pragma once

#include "save/SaveGame.h"
#include "engine/platform/FileIo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

enum class SaveSource { None, Main, Backup };

struct SaveLoadResult {
    std::optional<SaveGame> game;                    ///< empty: start from defaults
    SaveSource source = SaveSource::None;            ///< which file it came from
    std::vector<std::filesystem::path> keptAside;    ///< unreadable files moved out of the way
};

struct SaveWriteResult {
    bool ok = false;
    std::string error; ///< what failed; the previous save is untouched

    [[nodiscard]] explicit operator bool() const { return ok; }
};

/// The save file on disk, written so that no moment of failure loses the last good save:
/// a new save goes to a unique temporary file in the same folder (written in full, synced, closed
/// and read back, by engine::AtomicFile), the previous good file becomes "GameData.dat.bak", the
/// temporary file is renamed over "GameData.dat" and the folder is synced. Loading falls back to the backup, and a
/// file that cannot be read is kept aside under a timestamped name instead of being overwritten.
class SaveFileStore {
public:
    static constexpr std::string_view FILE_NAME = "GameData.dat";
    static constexpr std::string_view BACKUP_SUFFIX = ".bak";
    static constexpr std::string_view KEPT_ASIDE_MARK = ".unreadable-";

    /// `folder` is the persistent data folder; it is created on the first save if missing.
    /// File writes go through `io` (tests make them fail).
    explicit SaveFileStore(std::filesystem::path folder, engine::FileIo& io = engine::FileIo::System());

    [[nodiscard]] const std::filesystem::path& MainPath() const { return m_MainPath; }
    [[nodiscard]] const std::filesystem::path& BackupPath() const { return m_BackupPath; }

    /// Removes temporary files left by a save that was cut short. Returns how many.
    std::size_t RemoveStaleTemporaryFiles();

    /// Reads the save, from the main file or else the backup; unreadable files are kept aside.
    /// Also removes stale temporary files first, as it runs at start-up.
    [[nodiscard]] SaveLoadResult Load();

    /// Writes the save safely (see the class note). On failure nothing on disk has changed except
    /// that an unreadable main file may have been kept aside.
    [[nodiscard]] SaveWriteResult Save(const SaveGame& game);

    /// The main file exists.
    [[nodiscard]] bool Exists() const;

    /// Deletes the main file and its backup (a reset must not come back from the backup).
    /// Returns false if a file exists and could not be deleted.
    bool Delete();

private:
    [[nodiscard]] std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path) const;

    std::filesystem::path m_Folder;
    std::filesystem::path m_MainPath;
    std::filesystem::path m_BackupPath;
    engine::FileIo& m_Io;
};

} // namespace bulwark
