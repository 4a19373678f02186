/*
 * Turns relative asset names into files below Root, parses them and keeps the finished objects in
 * a cache. LoadAll and Load normalise the name, ask FindCached, and on a miss parse and build
 * before calling Store. Because Store comes last, an exception on the way leaves the cache as it
 * was. The strict flag and the cache share one static state that has no locking.
 */
#include "engine/resources/Resources.h"

#include "engine/platform/File.h"
#include "engine/platform/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The key pairs type and path, so one folder read as two types has two entries, and the type tells
// the caller what to cast back to. A shared_ptr<const void> made from a typed one keeps its
// deleter, so clearing the map destroys each asset properly.
struct ResourceState {
    bool Strict = false;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> Cache;
};

// A function-local static is built on first use, so static initialisers elsewhere can already call
// in.
ResourceState& ResourceCache() {
    static ResourceState state;
    return state;
}

// Asset paths come from code and data; they must stay inside the resource folder.
std::string CheckRelative(std::string_view text, std::string_view what) {
    const fs::path path{std::string(text)};
    if (text.empty() || path.is_absolute()) {
        throw ResourceError(fmt::format("bad resource {} \"{}\": expected a path relative to {}", what, text,
                                        Resources::Root().string()));
    }
    std::string normal;
    // Rebuilding the path from its parts gives the spellings of one place a single cache key:
    // "Weapons//./Rifles/" becomes "Weapons/Rifles".
    for (const fs::path& part : path) {
        const std::string name = part.string();
        // Refused wherever it stands, even in "a/../b", which would not leave the folder.
        if (name == "..") {
            throw ResourceError(fmt::format("bad resource {} \"{}\": \"..\" is not allowed", what, text));
        }
        if (name.empty() || name == ".") {
            continue;
        }
        normal += normal.empty() ? "" : "/";
        normal += name;
    }
    // Input such as "." or "./" passes the first check but has no named part left.
    if (normal.empty()) {
        throw ResourceError(fmt::format("bad resource {} \"{}\": names no {}", what, text, what));
    }
    return normal;
}

} // namespace

void Resources::SetStrict(bool strict) noexcept { ResourceCache().Strict = strict; }

bool Resources::Strict() noexcept { return ResourceCache().Strict; }

void Resources::ClearCache() { ResourceCache().Cache.clear(); }

fs::path Resources::Root() { return Paths::AssetRoot() / "Resources"; }

std::string Resources::NormalizeFolder(std::string_view folder) { return CheckRelative(folder, "folder"); }

std::string Resources::NormalizeFile(std::string_view path) {
    std::string normal = CheckRelative(path, "file");
    // Dropping the suffix lets "Stages/Stage1" and "Stages/Stage1.json" share one cache entry, and
    // FilePath adds it back. The size test keeps a bare ".json" from becoming an empty name.
    if (normal.size() > 5 && normal.ends_with(".json")) {
        normal.resize(normal.size() - 5);
    }
    return normal;
}

fs::path Resources::FilePath(std::string_view path) { return Root() / (NormalizeFile(path) + ".json"); }

nlohmann::json Resources::ParseFile(const fs::path& file) {
    std::string text;
    if (const Status status = File::ReadAll(file, text); !status) {
        throw ResourceError(status.Error());
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Keep the position ("at line 3, column 7") and drop the library's error code.
        std::string reason = error.what();
        // The library's text starts with a bracketed code; the cut falls just after the first "]
        // ". Text without that mark is kept whole.
        if (const size_t start = reason.find("] "); start != std::string::npos) {
            reason.erase(0, start + 2);
        }
        throw ResourceError(fmt::format("{}: bad JSON: {}", file.string(), reason));
    }
}

std::vector<fs::path> Resources::ListFolder(std::string_view folder) {
    return ListJsonFiles(Root() / NormalizeFolder(folder));
}

std::vector<fs::path> Resources::ListJsonFiles(const fs::path& path) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        throw ResourceError(fmt::format("resource folder '{}' does not exist", path.string()));
    }
    std::vector<fs::path> files;
    // A failure to open or advance the iterator ends the loop and is thrown below, so a partial
    // list is never returned. Subfolders are not entered.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        throw ResourceError(fmt::format("cannot list resource folder '{}': {}", path.string(), error.message()));
    }
    // Directory iteration has no specified order; sorting makes the asset order repeatable.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

const void* Resources::FindCached(std::type_index type, const std::string& key) {
    const auto& cache = ResourceCache().Cache;
    const auto found = cache.find({type, key});
    return found == cache.end() ? nullptr : found->second.get();
}

// The returned pointer addresses the object the shared_ptr owns, not the map slot, so later
// insertions don't move it. It lasts until ClearCache or another Store under the same key.
const void* Resources::Store(std::type_index type, const std::string& key, std::shared_ptr<const void> value) {
    auto& slot = ResourceCache().Cache[{type, key}];
    slot = std::move(value);
    return slot.get();
}

} // namespace engine
