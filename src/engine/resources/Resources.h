#pragma once

#include "engine/resources/JsonReader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// One data asset: its name (the file name without ".json") and its contents.
template <typename T>
struct Asset {
    std::string Name;
    T Value;
};

/// The game's data assets: JSON files under `<asset root>/Resources/`. Each folder is read once per
/// type and kept for the life of the program; later calls return the same objects. Bad data throws
/// a `ResourceError` naming file, field and reason; nothing is cached then. Main thread only.
class Resources {
public:
    /// Every "*.json" in `Resources/<folder>/`, in file-name order, each built by `T::FromJson`.
    /// `folder` is relative ("Weapons/" or "Weapons"); a missing folder is an error naming its path.
    template <typename T>
    [[nodiscard]] static const std::vector<Asset<T>>& LoadAll(std::string_view folder) {
        const std::string key = NormalizeFolder(folder);
        if (const void* cached = FindCached(typeid(T), key)) {
            return *static_cast<const std::vector<Asset<T>>*>(cached);
        }
        auto assets = std::make_shared<std::vector<Asset<T>>>();
        for (const std::filesystem::path& file : ListFolder(key)) {
            const nlohmann::json document = ParseFile(file);
            const std::string name = file.stem().string();
            assets->push_back(Asset<T>{name, JsonReader::ReadDocument<T>(document, file.string(), name, Strict())});
        }
        return *static_cast<const std::vector<Asset<T>>*>(Store(typeid(T), key, assets));
    }

    /// One asset, `path` relative to `Resources/` with or without ".json" ("Stages/Stage1").
    /// Cached like `LoadAll`, apart from it.
    template <typename T>
    [[nodiscard]] static const Asset<T>& Load(std::string_view path) {
        const std::string key = "file:" + NormalizeFile(path);
        if (const void* cached = FindCached(typeid(T), key)) {
            return *static_cast<const Asset<T>*>(cached);
        }
        const std::filesystem::path file = FilePath(path);
        const nlohmann::json document = ParseFile(file);
        const std::string name = file.stem().string();
        auto asset = std::make_shared<Asset<T>>(
            Asset<T>{name, JsonReader::ReadDocument<T>(document, file.string(), name, Strict())});
        return *static_cast<const Asset<T>*>(Store(typeid(T), key, asset));
    }

    /// Unknown fields are errors when strict (tests), warnings otherwise (the game; the default).
    static void SetStrict(bool strict) noexcept;
    [[nodiscard]] static bool Strict() noexcept;
    /// Forgets every cached asset (tests; references handed out before become invalid).
    static void ClearCache();

    /// `<asset root>/Resources`.
    [[nodiscard]] static std::filesystem::path Root();
    /// Parses one JSON file; bad JSON or an unreadable file throws naming the file.
    [[nodiscard]] static nlohmann::json ParseFile(const std::filesystem::path& file);
    /// The "*.json" files of a folder under `Root()`, sorted by file name.
    [[nodiscard]] static std::vector<std::filesystem::path> ListFolder(std::string_view folder);
    /// The "*.json" files of any folder (a data folder of tests or tools), sorted by file name; a
    /// missing or unreadable folder throws a `ResourceError` naming it.
    [[nodiscard]] static std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& folder);

private:
    [[nodiscard]] static std::string NormalizeFolder(std::string_view folder);
    [[nodiscard]] static std::string NormalizeFile(std::string_view path);
    [[nodiscard]] static std::filesystem::path FilePath(std::string_view path);
    [[nodiscard]] static const void* FindCached(std::type_index type, const std::string& key);
    static const void* Store(std::type_index type, const std::string& key, std::shared_ptr<const void> value);
};

} // namespace engine
