#pragma once

#include "engine/platform/Status.h"

#include <filesystem>

namespace engine {

/// Where the game keeps its files. Folders follow the XDG base-directory rules unless overridden
/// (`--data-dir`); nothing is created until `EnsureDataDir`/`EnsureConfigDir`. Main thread only.
class Paths {
public:
    /// The persistent data folder (save file): the override, else $XDG_DATA_HOME/bulwark, else
    /// ~/.local/share/bulwark. Empty when no home folder can be found.
    [[nodiscard]] static std::filesystem::path DataDir();
    /// The config folder (preferences): the override, else $XDG_CONFIG_HOME/bulwark, else
    /// ~/.config/bulwark. Empty when no home folder can be found.
    [[nodiscard]] static std::filesystem::path ConfigDir();

    /// Creates the data folder if needed; the error names the folder and the reason.
    static Status EnsureDataDir();
    /// Creates the config folder if needed; the error names the folder and the reason.
    static Status EnsureConfigDir();

    /// Overrides the data folder (`--data-dir`); relative paths are taken from the working folder.
    /// Fails on an empty path or one that exists and is not a folder.
    static Status SetDataDir(const std::filesystem::path& folder);
    /// Overrides the config folder; same rules as `SetDataDir`.
    static Status SetConfigDir(const std::filesystem::path& folder);

    /// The folder that holds `Resources/`, `Layouts/`, ... ("assets" until set; the app sets it).
    [[nodiscard]] static const std::filesystem::path& AssetRoot() noexcept;
    static void SetAssetRoot(const std::filesystem::path& folder);

    /// Forgets every override (tests).
    static void Reset();
};

} // namespace engine
