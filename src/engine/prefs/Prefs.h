#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The game's preference store: one `PreferenceStore` reached from anywhere on the main thread.
/// The app opens it once at start (`--prefs FILE`, else `DefaultPath()`); until then it holds
/// values in memory only and `Save` reports that no file is open.
class Prefs {
public:
    /// "<config folder>/prefs.json".
    [[nodiscard]] static std::filesystem::path DefaultPath();
    /// Loads the file into the shared store (see `PreferenceStore::Load`).
    static PreferenceLoad Open(const std::filesystem::path& path);
    /// Writes the shared store to its file now.
    static Status Save();

    [[nodiscard]] static bool HasKey(std::string_view key);
    [[nodiscard]] static int GetInt(std::string_view key, int fallback = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// The shared store itself.
    [[nodiscard]] static PreferenceStore& Store();
    /// Replaces the shared store with an empty one with no file (tests).
    static void Reset();
};

} // namespace engine
