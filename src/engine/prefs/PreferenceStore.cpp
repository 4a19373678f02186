/*
 * Keeps typed settings in a map and moves them to and from a JSON file with one section per type.
 * Load clears the store, reads and parses the file, and lets ReadSections check every entry before
 * the values are taken over, so a file is used whole or not at all. A file with bad contents is
 * renamed out of the way, while one that cannot be read sets m_ProtectFile, which makes Save
 * refuse until another Load clears it. The getters and setters touch only the map; changes reach
 * the disk when Save writes the text built by ToJson.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/File.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sections of the file, one per value type: {"int": {...}, "float": {...}, "string": {...}}.
constexpr const char* INT_SECTION = "int";
constexpr const char* FLOAT_SECTION = "float";
constexpr const char* STRING_SECTION = "string";
// How many ".damaged" copies are kept apart before the last one is replaced.
constexpr int MAX_DAMAGED_COPIES = 10;

// The shortest decimal that reads back as the same float, so the file says 0.22, not 0.2199999988.
double ShortestDecimal(float value) {
    const std::string text = fmt::format("{}", value);
    // from_chars leaves its output untouched on failure, so the plainly widened value is the
    // result in that case.
    double result = static_cast<double>(value);
    (void)std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// Reads the file's values; on bad shapes returns nothing and says why in `reason`.
template <typename Map>
bool ReadSections(const nlohmann::json& document, Map& values, std::string& reason) {
    // The section decides the type, not the spelling of the number: 3 under "float" loads as the
    // float 3.0. The first bad entry ends the read, and `values` may then be partly filled, so the
    // caller must drop it.
    if (!document.is_object()) {
        reason = "the top level is not an object";
        return false;
    }
    for (const auto& [section, entries] : document.items()) {
        if (section != INT_SECTION && section != FLOAT_SECTION && section != STRING_SECTION) {
            reason = fmt::format("unknown section \"{}\"", section);
            return false;
        }
        if (!entries.is_object()) {
            reason = fmt::format("section \"{}\" is not an object", section);
            return false;
        }
        for (const auto& [key, value] : entries.items()) {
            // `values` gathers all sections, and a key can hold one type only, so "a" under both
            // "int" and "float" fails in whichever section is visited second.
            if (values.contains(key)) {
                reason = fmt::format("key \"{}\" appears in more than one section", key);
                return false;
            }
            if (section == INT_SECTION) {
                // The parser keeps non-negative integers as unsigned, so these are compared as
                // uint64_t first: 18446744073709551615 read as int64_t would become -1 and pass
                // the range test. Negative ones are compared as int64_t.
                if (!value.is_number_integer() ||
                    (value.is_number_unsigned() && value.template get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) ||
                    (!value.is_number_unsigned() && (value.template get<int64_t>() < std::numeric_limits<int>::min() ||
                                                     value.template get<int64_t>() > std::numeric_limits<int>::max()))) {
                    reason = fmt::format("int \"{}\" is not a 32-bit integer", key);
                    return false;
                }
                values.emplace(key, static_cast<int>(value.template get<int64_t>()));
            } else if (section == FLOAT_SECTION) {
                // NAN stands in for anything that is not a number, so one test refuses both wrong
                // types and values beyond float range, such as 1e39.
                const double number = value.is_number() ? value.template get<double>() : NAN;
                if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
                    reason = fmt::format("float \"{}\" is not a finite number", key);
                    return false;
                }
                values.emplace(key, static_cast<float>(number));
            } else {
                if (!value.is_string()) {
                    reason = fmt::format("string \"{}\" is not a string", key);
                    return false;
                }
                values.emplace(key, value.template get<std::string>());
            }
        }
    }
    return true;
}

// Tries ".damaged", then ".damaged.2" up to ".damaged.10", and stops at the first free name. The
// loop ends after building the tenth name without testing it, so that name is returned even if
// taken, and the rename in Load then replaces that copy.
fs::path DamagedCopyName(const fs::path& path) {
    std::error_code error;
    fs::path candidate = path.string() + ".damaged";
    for (int i = 2; i <= MAX_DAMAGED_COPIES && fs::exists(candidate, error); ++i) {
        candidate = fmt::format("{}.damaged.{}", path.string(), i);
    }
    return candidate;
}

} // namespace

PreferenceLoad PreferenceStore::Load(const fs::path& path) {
    // Reset before any early return, so each outcome other than Loaded leaves an empty store that
    // still knows its path.
    m_Values.clear();
    m_Path = path;
    m_ProtectFile = false;

    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone is not taken for a
    // missing file.
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found) {
        return PreferenceLoad::Missing;
    }
    std::string text;
    if (const Status status = File::ReadAll(path, text); !status) {
        Log::Error("preferences: {}; using defaults and leaving the file as it is", status.Error());
        m_ProtectFile = true;
        return PreferenceLoad::Unreadable;
    }

    std::string reason;
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // Filled apart from m_Values, so entries read before a bad one never reach the store.
    decltype(m_Values) values;
    if (document.is_discarded()) {
        reason = "not valid JSON";
    } else if (ReadSections(document, values, reason)) {
        m_Values = std::move(values);
        return PreferenceLoad::Loaded;
    }

    const fs::path aside = DamagedCopyName(path);
    fs::rename(path, aside, error);
    if (error) {
        Log::Error("preference file '{}' is damaged ({}) and could not be kept aside as '{}': {}; using defaults",
                   path.string(), reason, aside.string(), error.message());
    } else {
        Log::Error("preference file '{}' is damaged ({}); kept as '{}', using defaults", path.string(), reason,
                   aside.string());
    }
    return PreferenceLoad::Damaged;
}

std::string PreferenceStore::ToJson() const {
    // The three sections are written even when empty, and ReadSections accepts empty objects, so
    // an empty store can be saved and loaded again.
    nlohmann::json document = {{INT_SECTION, nlohmann::json::object()},
                               {FLOAT_SECTION, nlohmann::json::object()},
                               {STRING_SECTION, nlohmann::json::object()}};
    for (const auto& [key, value] : m_Values) {
        if (const int* number = std::get_if<int>(&value)) {
            document[INT_SECTION][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            document[FLOAT_SECTION][key] = ShortestDecimal(*real);
        } else {
            document[STRING_SECTION][key] = std::get<std::string>(value);
        }
    }
    // Strings that are not valid UTF-8 are written with replacement characters, never refused.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Status PreferenceStore::Save() const {
    if (m_Path.empty()) {
        return Status::Fail("cannot save preferences: no preference file is open");
    }
    // The store is empty after a failed read, so writing it would replace settings that may still
    // be intact.
    if (m_ProtectFile) {
        return Status::Fail(fmt::format("not saving preferences over '{}': it could not be read", m_Path.string()));
    }
    // A bare name such as `prefs.json` has no parent path, so there is no folder to create.
    if (m_Path.has_parent_path()) {
        std::error_code error;
        fs::create_directories(m_Path.parent_path(), error);
        if (error) {
            return Status::Fail(fmt::format("cannot save preferences: cannot create the folder '{}': {}",
                                            m_Path.parent_path().string(), error.message()));
        }
    }
    return AtomicFile::Write(m_Path, ToJson());
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const auto found = m_Values.find(key);
    // get_if gives null for another type, and nothing is converted: a key stored with SetFloat as
    // 2.0 yields `fallback` here, not 2.
    const int* value = found == m_Values.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const auto found = m_Values.find(key);
    const float* value = found == m_Values.end() ? nullptr : std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = m_Values.find(key);
    const std::string* value = found == m_Values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

// Replaces the value together with its type, so SetInt on a key that held a string moves it to the
// "int" section at the next Save and the key stays unique across sections.
void PreferenceStore::SetInt(std::string_view key, int value) { m_Values.insert_or_assign(std::string(key), value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // A refused value leaves what the key held before.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: refusing to store {} under \"{}\": not a finite number", value, key);
        return;
    }
    m_Values.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_Values.insert_or_assign(std::string(key), std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // find takes the string_view directly because the map compares with std::less<>, and erasing
    // by iterator avoids building a std::string. An absent key is left alone.
    if (const auto found = m_Values.find(key); found != m_Values.end()) {
        m_Values.erase(found);
    }
}

// m_Path stays, so a following Save writes the empty sections to the same file.
void PreferenceStore::DeleteAll() { m_Values.clear(); }

} // namespace engine
