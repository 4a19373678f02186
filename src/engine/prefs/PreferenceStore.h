#pragma once

#include "engine/platform/Status.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// How `PreferenceStore::Load` found its file.
enum class PreferenceLoad {
    Loaded,     ///< read and used
    Missing,    ///< no file yet: the store is empty
    Damaged,    ///< bad contents: reported, kept aside as "<file>.damaged", the store is empty
    Unreadable, ///< exists but cannot be read: reported, the store is empty and `Save` refuses to replace it
};

/// Typed settings (int, float, string) under string keys, kept in one JSON file and written
/// atomically on `Save`. Each key holds one type; reading it as another type gives the default.
/// Main thread only.
class PreferenceStore {
public:
    /// Replaces the contents with those of `path` and remembers it for `Save`. Never fails hard:
    /// a missing, damaged or unreadable file leaves the store empty (see `PreferenceLoad`).
    PreferenceLoad Load(const std::filesystem::path& path);
    /// Writes every key to the file of `Load` (creating its folder); the error names the file.
    Status Save() const;
    /// The file of the last `Load`; empty before.
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return m_Path; }

    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The int under `key`; `fallback` when absent or not an int.
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    /// The float under `key`; `fallback` when absent or not a float.
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// The string under `key`; `fallback` when absent or not a string.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    /// Stores a finite `value`; NaN and infinities are refused with a warning (JSON cannot hold them).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The number of keys.
    [[nodiscard]] size_t Count() const noexcept { return m_Values.size(); }
    /// The file contents `Save` would write.
    [[nodiscard]] std::string ToJson() const;

private:
    using Value = std::variant<int, float, std::string>;

    std::map<std::string, Value, std::less<>> m_Values;
    std::filesystem::path m_Path;
    bool m_ProtectFile = false;
};

} // namespace engine
