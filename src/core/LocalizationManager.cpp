/*
 * Answers text look-ups from one static state that the manager object and the static methods
 * share. A look-up first goes through CachedMap, which loads the table if needed, and then picks
 * the map whose index is the current language's number. The manager object only connects the
 * language event to SwitchToLanguage; look-ups work without it. Refresh discards the loaded texts
 * so that the next look-up reads the file again.
 */
#include "core/LocalizationManager.h"

#include "core/EventManager.h"
#include "core/FileManager.h"
#include "core/events/UIEvents.h"

#include "engine/platform/Log.h"

namespace bulwark {

namespace {

// Empty maps with tableUnavailable clear make CachedMap read the file; empty maps with the flag
// set mean a read gave no texts and is not to be repeated.
struct LocalizationState {
    std::vector<TextMap> maps;
    Language currentLanguage = Language::en;
    bool tableUnavailable = false; ///< the last read failed: keys stand in for texts
    std::string builder;           ///< reused by GetWithValue
    std::set<std::string, std::less<>> reportedMissing; ///< keys GetValueOrKey has logged
};

LocalizationState& CurrentLocalization() {
    static LocalizationState state = [] {
        LocalizationState initial;
        initial.builder.reserve(100);
        return initial;
    }();
    return state;
}

const std::set<std::string, std::less<>>& StatefulKeys() {
    // The transparent comparator std::less<> lets IsStateful search with a string_view without
    // building a string.
    static const std::set<std::string, std::less<>> keys{"word.equip"};
    return keys;
}

} // namespace

std::string_view TextGroupName(TextGroups group) noexcept {
    // The order must follow the values of TextGroups, because the value is the index: word = 7
    // picks the eighth name.
    static constexpr std::string_view NAMES[] = {"menu",       "settings",         "trophy",
                                                 "armory",     "prompt",           "short_dialogue",
                                                 "daily_task", "word",             "achievement_name",
                                                 "achievement_description", "game_over", "map",
                                                 "popup"};
    // A negative value becomes a very large index here, so the one upper-bound test rejects it
    // too.
    const auto index = static_cast<std::size_t>(group);
    return index < std::size(NAMES) ? NAMES[index] : std::string_view();
}

LocalizationManager::LocalizationManager()
    : m_LanguageSubscription(
          EventManager::Subscribe(UIEvents::UI_LANGUAGE_CHANGED, this, &LocalizationManager::OnLanguageChanged)) {}

// The number is not checked here; a language without a map is caught by the index tests in the
// look-ups.
void LocalizationManager::OnLanguageChanged(int language) { SwitchToLanguage(static_cast<Language>(language)); }

// The reference is to the live vector: Refresh empties it and ModifyValue can grow it, so don't
// hold on to it across those calls.
const std::vector<TextMap>& LocalizationManager::CachedMap() {
    LocalizationState& state = CurrentLocalization();
    // Testing the flag as well keeps a failed read from being repeated, and logged again, at every
    // look-up.
    if (state.maps.empty() && !state.tableUnavailable) {
        state.maps.clear();
        FileManager::ReadResult read = FileManager::ReadDataFromXMLIntoDictionary(m_FileName, Language::en);
        if (!read.ok) {
            engine::Log::Error("Localization table: {}", read.error);
            // A damaged table still gives the texts read before the fault; with none, keys stand in.
            state.tableUnavailable = read.map.Empty();
        }
        if (!read.map.Empty()) {
            // Only English is read, and it must land at index 0, the value of Language::en.
            state.maps.push_back(std::move(read.map));
        }
    }
    return state.maps;
}

std::vector<std::string> LocalizationManager::AllKeys() {
    const auto& maps = CachedMap();
    return maps.empty() ? std::vector<std::string>{} : maps.front().Keys();
}

std::vector<std::string> LocalizationManager::GetKeysInclude(TextGroups group) {
    std::vector<std::string> keys;
    const std::string_view name = TextGroupName(group);
    for (const std::string& key : AllKeys()) {
        // The name may stand anywhere in the key, not just in its first part.
        if (key.find(name) != std::string::npos) {
            keys.push_back(key);
        }
    }
    return keys;
}

void LocalizationManager::SwitchToLanguage(Language language) {
    engine::Log::Info("Switched language {}", LanguageName(language));
    CurrentLocalization().currentLanguage = language;
}

Language LocalizationManager::CurrentLanguage() noexcept { return CurrentLocalization().currentLanguage; }

std::string LocalizationManager::GetValue(std::string_view key) {
    // This must come before the flag is read, because loading the table may set it.
    const auto& maps = CachedMap();
    const LocalizationState& state = CurrentLocalization();
    if (state.tableUnavailable) {
        return std::string(key);
    }
    const auto index = static_cast<std::size_t>(state.currentLanguage);
    // With one map loaded, language 1 gives 1 >= 1 and the key is returned.
    if (index >= maps.size()) {
        // Only the languages of the table have texts; show keys rather than reading past the table.
        engine::Log::Error("No texts for language {}", static_cast<int>(state.currentLanguage));
        return std::string(key);
    }
    if (const std::string* text = maps[index].Find(key)) {
        return *text;
    }
    engine::Log::Error("Key: {} does not exist!", key);
    return {};
}

std::string LocalizationManager::GetValueOrKey(std::string_view key) {
    const auto& maps = CachedMap();
    LocalizationState& state = CurrentLocalization();
    const auto index = static_cast<std::size_t>(state.currentLanguage);
    if (!state.tableUnavailable && index < maps.size()) {
        if (const std::string* text = maps[index].Find(key)) {
            return *text;
        }
    }
    // emplace reports true only for a key not yet in the set, which limits the log to one line per
    // key. Refresh does not clear the set, so this holds across reloads. With the table
    // unavailable, nothing is recorded or logged.
    if (!state.tableUnavailable && state.reportedMissing.emplace(key).second) {
        engine::Log::Error("Key: {} does not exist!", key);
    }
    return std::string(key);
}

std::string LocalizationManager::GetWithValue(std::string_view key, std::span<const std::string> values) {
    std::string& text = CurrentLocalization().builder;
    text = GetValue(key);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Placeholders count from 1: "{value1}/{value2}" with "5" and "20" becomes "5/20". The
        // closing brace keeps "{value1}" from matching inside "{value10}". Values are filled in
        // order, so a placeholder brought in by an earlier value is filled by a later one.
        ReplaceAll(text, "{value" + std::to_string(i + 1) + "}", values[i]);
    }
    return text;
}

void LocalizationManager::ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder matches at every position, so the loop below would never end.
    if (placeholder.empty()) {
        return;
    }
    // Resuming after the inserted value guarantees progress even if it contains the placeholder:
    // "a" to "aa" in "aba" gives "aabaa".
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// Loads the table first, since adding a map to an empty vector would make CachedMap skip the file.
// A key the map lacks is logged, but the value is still set.
void LocalizationManager::ModifyValue(Language language, const std::string& key, std::string value) {
    (void)CachedMap();
    LocalizationState& state = CurrentLocalization();
    const auto index = static_cast<std::size_t>(language);
    if (index >= static_cast<std::size_t>(Language::count)) {
        engine::Log::Error("No texts for language {}", static_cast<int>(language));
        return;
    }
    if (state.maps.size() <= index) {
        state.maps.resize(index + 1);
    }
    if (!state.maps[index].Contains(key)) {
        engine::Log::Error("Key: {} does not exist!", key);
    }
    state.maps[index].Set(key, std::move(value));
    // Look-ups consult the maps again, even if the earlier read had failed.
    state.tableUnavailable = false;
}

void LocalizationManager::Refresh() {
    LocalizationState& state = CurrentLocalization();
    for (TextMap& map : state.maps) {
        map.Clear();
    }
    state.maps.clear();
    // Clearing the flag lets a table that failed to load be tried again. The current language is
    // kept.
    state.tableUnavailable = false;
}

void LocalizationManager::ResetMap(Language language) {
    LocalizationState& state = CurrentLocalization();
    const auto index = static_cast<std::size_t>(language);
    if (index < state.maps.size()) {
        // The emptied map keeps its place, so the indices of other languages hold and the file is
        // not read again.
        state.maps[index].Clear();
    }
}

bool LocalizationManager::IsStateful(std::string_view key) { return StatefulKeys().contains(key); }

} // namespace bulwark
