/*
 * Works out where data and config files go and keeps the caller's overrides in one function-local
 * state. DataDir and ConfigDir resolve afresh on each call, so a changed override or environment
 * variable shows the next time. The Set calls for those two folders go through CheckOverride,
 * which writes to the state only once the folder has passed, while the Ensure calls are the ones
 * that create folders on disk. Failures come back as a Status, but an unknown home shows only as
 * an empty path, which Ensure turns into an error.
 */
#include "engine/platform/Paths.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* APP_FOLDER = "bulwark";

struct PathState {
    fs::path DataOverride;
    fs::path ConfigOverride;
    fs::path AssetRoot = "assets";
};

PathState& PathSettings() {
    static PathState state;
    return state;
}

// Relative or empty values of XDG variables are ignored, as the XDG rules say.
fs::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path HomeDir() {
    if (fs::path home = AbsoluteEnv("HOME"); !home.empty()) {
        return home;
    }
    // sysconf returns -1 when there is no fixed limit, so 16384 bytes are used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry also gives 0 but leaves `result` null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] == '/') {
        return fs::path(result->pw_dir);
    }
    return {};
}

// With no override, XDG_DATA_HOME=/d gives /d/bulwark; with that unset and HOME=/home/u the result
// is /home/u/.local/share/bulwark. An override is returned as it is, without APP_FOLDER added.
fs::path Resolve(const fs::path& override, const char* xdgVariable, const char* homeFallback) {
    if (!override.empty()) {
        return override;
    }
    if (fs::path base = AbsoluteEnv(xdgVariable); !base.empty()) {
        return base / APP_FOLDER;
    }
    const fs::path home = HomeDir();
    return home.empty() ? fs::path() : home / homeFallback / APP_FOLDER;
}

Status Ensure(const fs::path& folder, const char* what) {
    if (folder.empty()) {
        return Status::Fail(fmt::format("cannot find the {} folder: neither the XDG variable nor HOME is set", what));
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return Status::Fail(fmt::format("cannot create the {} folder '{}': {}", what, folder.string(), error.message()));
    }
    if (!fs::is_directory(folder, error)) {
        return Status::Fail(fmt::format("the {} folder '{}' is not a folder", what, folder.string()));
    }
    return Status::Ok();
}

// `out` keeps its old value on every failure, so a refused folder leaves the earlier override in
// force.
Status CheckOverride(const fs::path& folder, const char* what, fs::path& out) {
    if (folder.empty()) {
        return Status::Fail(fmt::format("the {} folder must not be empty", what));
    }
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error) {
        return Status::Fail(fmt::format("bad {} folder '{}': {}", what, folder.string(), error.message()));
    }
    if (fs::exists(absolute, error) && !fs::is_directory(absolute, error)) {
        return Status::Fail(fmt::format("the {} folder '{}' exists and is not a folder", what, folder.string()));
    }
    // Stored absolute so that a later change of working folder cannot move it; from /w, `a/../b`
    // becomes /w/b by text alone, without following links.
    out = absolute.lexically_normal();
    return Status::Ok();
}

} // namespace

fs::path Paths::DataDir() { return Resolve(PathSettings().DataOverride, "XDG_DATA_HOME", ".local/share"); }

fs::path Paths::ConfigDir() { return Resolve(PathSettings().ConfigOverride, "XDG_CONFIG_HOME", ".config"); }

Status Paths::EnsureDataDir() { return Ensure(DataDir(), "data"); }

Status Paths::EnsureConfigDir() { return Ensure(ConfigDir(), "config"); }

Status Paths::SetDataDir(const fs::path& folder) {
    return CheckOverride(folder, "data", PathSettings().DataOverride);
}

Status Paths::SetConfigDir(const fs::path& folder) {
    return CheckOverride(folder, "config", PathSettings().ConfigOverride);
}

const fs::path& Paths::AssetRoot() noexcept { return PathSettings().AssetRoot; }

void Paths::SetAssetRoot(const fs::path& folder) { PathSettings().AssetRoot = folder; }

void Paths::Reset() { PathSettings() = PathState{}; }

} // namespace engine
