#pragma once

#include "core/EventSubscription.h"
#include "core/Language.h"
#include "core/TextMap.h"

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// Looks texts up by key in the translation table for the current language, fills numbered
/// placeholders and switches language on "UI_LANGUAGE_CHANGED". A plain object created once by the
/// bootstrap; its state is static. The table is read on first use.
///
/// When the table cannot be read (missing or damaged file), the error names its path once and
/// every look-up answers with its key, so the game stays usable.
class LocalizationManager {
public:
    static constexpr std::string_view m_FileName = "languageTest";

    /// Listens to "UI_LANGUAGE_CHANGED".
    LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    /// The maps of every language, indexed by Language; read from the table when empty.
    [[nodiscard]] static const std::vector<TextMap>& CachedMap();
    [[nodiscard]] static std::vector<std::string> AllKeys();
    /// Keys of the first map that contain the group's name.
    [[nodiscard]] static std::vector<std::string> GetKeysInclude(TextGroups group);
    static void SwitchToLanguage(Language language);
    [[nodiscard]] static Language CurrentLanguage() noexcept;
    /// The text of `key`; a missing key logs "Key: <key> does not exist!" and gives no text.
    [[nodiscard]] static std::string GetValue(std::string_view key);
    /// The text of `key` for a screen: a key the table lacks stands in for its text, and the error
    /// is logged once per key, however often the screen asks.
    [[nodiscard]] static std::string GetValueOrKey(std::string_view key);
    /// The text with "{value1}", "{value2}", ... replaced by values[0], values[1], ...
    [[nodiscard]] static std::string GetWithValue(std::string_view key, std::span<const std::string> values);
    /// Replaces every occurrence of `placeholder` in `text` by `value`, literally and left to right;
    /// text that a replacement brings in is not searched again.
    static void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value);
    static void ModifyValue(Language language, const std::string& key, std::string value);
    /// Empties every map; the next use reads the file again.
    static void Refresh();
    static void ResetMap(Language language);
    [[nodiscard]] static bool IsStateful(std::string_view key);

private:
    void OnLanguageChanged(int language);

    EventSubscription m_LanguageSubscription;
};

} // namespace bulwark
