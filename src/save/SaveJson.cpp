/*
 * Turns a SaveGame into ordered JSON and back by walking the lists in SaveRecordFields.h with two
 * visitors. Each visitor picks the JSON form from the member's C++ type and goes back through
 * RecordToJson or RecordFromJson for nested records. Reading hands a path down through the calls,
 * and a mismatch ends in RefuseJson, which throws. ForEachEntry drives the top level, where an
 * entry may be absent; inside a record every member must be present.
 */
#include "save/SaveJson.h"

#include "save/SaveRecordFields.h"

#include <fmt/format.h>

#include <limits>
#include <set>
#include <stdexcept>

namespace bulwark {
namespace {

using json = engine::Json;
using ordered_json = engine::OrderedJson;

template <typename T>
concept RecordList = requires { typename T::value_type; } && SaveRecord<typename T::value_type>;

// Declared ahead because the visitor and this function call each other for nested records.
template <SaveRecord R>
ordered_json RecordToJson(const R& record);

struct ToJsonVisitor {
    ordered_json& out;
    template <typename T>
    void operator()(std::string_view name, const T& value, EmptyArray = EmptyArray::Written) {
        if constexpr (SaveRecord<T>) {
            out[std::string(name)] = RecordToJson(value);
        } else if constexpr (RecordList<T>) {
            ordered_json array = ordered_json::array();
            for (const auto& record : value) {
                array.push_back(RecordToJson(record));
            }
            out[std::string(name)] = std::move(array);
        } else if constexpr (std::same_as<T, std::vector<bool>>) {
            ordered_json array = ordered_json::array();
            for (const bool flag : value) {
                array.push_back(flag);
            }
            out[std::string(name)] = std::move(array);
        } else if constexpr (std::same_as<T, float>) {
            // The shortest text that reads back as the same float, not the float widened to double.
            out[std::string(name)] = std::stod(fmt::format("{}", value));
        } else {
            out[std::string(name)] = value;
        }
    }
};

template <SaveRecord R>
ordered_json RecordToJson(const R& record) {
    ordered_json out = ordered_json::object();
    ToJsonVisitor visitor{out};
    SaveRecordTraits<R>::Fields(visitor, record);
    return out;
}

[[noreturn]] void RefuseJson(const std::string& path, std::string_view why) {
    throw std::runtime_error(fmt::format("{}: {}", path, why));
}

std::int32_t Int32From(const json& value, const std::string& path) {
    // A number written with a fraction, even 3.0, is not an integer here and is refused.
    if (!value.is_number_integer()) {
        RefuseJson(path, "expected an integer");
    }
    const auto number = value.get<std::int64_t>();
    // The signed read above wraps for large unsigned values: 18446744073709551615 becomes -1 and
    // would pass the range check below, so the unsigned value is compared first.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        RefuseJson(path, "outside the Int32 range");
    }
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        RefuseJson(path, "outside the Int32 range");
    }
    return static_cast<std::int32_t>(number);
}

template <SaveRecord R>
R RecordFromJson(const json& value, const std::string& path);

struct FromJsonVisitor {
    const json& in;
    const std::string& path;
    // Names asked for so far. Each record gets its own visitor, so a name seen in a nested record
    // does not count for its parent.
    std::set<std::string> seen;

    const json& Get(std::string_view name) {
        const auto it = in.find(std::string(name));
        if (it == in.end()) {
            RefuseJson(path, fmt::format("member \"{}\" is missing", name));
        }
        seen.emplace(name);
        return *it;
    }

    template <typename T>
    void operator()(std::string_view name, T& out, EmptyArray = EmptyArray::Written) {
        // The EmptyArray hint is ignored when reading JSON: an empty list has to be present as [],
        // since null fails the array test below.
        const json& value = Get(name);
        const std::string here = fmt::format("{}.{}", path, name);
        if constexpr (std::same_as<T, std::int32_t>) {
            out = Int32From(value, here);
        } else if constexpr (std::same_as<T, float>) {
            if (!value.is_number()) {
                RefuseJson(here, "expected a number");
            }
            // Whole numbers such as 30 pass too, and 0.1 narrows to 0.1f, which ToJson writes as
            // 0.1 again.
            out = value.get<float>();
        } else if constexpr (std::same_as<T, bool>) {
            if (!value.is_boolean()) {
                RefuseJson(here, "expected true or false");
            }
            out = value.get<bool>();
        } else if constexpr (SaveRecord<T>) {
            out = RecordFromJson<T>(value, here);
        } else {
            // A type not handled above has to be a list; a 64-bit integer member, say, would not
            // compile here.
            if (!value.is_array()) {
                RefuseJson(here, "expected an array");
            }
            // Drops anything the record's own defaults put in the list, so only the elements from
            // the JSON remain.
            out.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Paths grow level by level: "MissionState" gives "MissionState.placedTurrets",
                // then "MissionState.placedTurrets[2]", and a record there adds its own member
                // name.
                const std::string at = fmt::format("{}[{}]", here, i);
                using E = typename T::value_type;
                if constexpr (SaveRecord<E>) {
                    out.push_back(RecordFromJson<E>(value[i], at));
                } else if constexpr (std::same_as<E, bool>) {
                    if (!value[i].is_boolean()) {
                        RefuseJson(at, "expected true or false");
                    }
                    out.push_back(value[i].template get<bool>());
                } else {
                    out.push_back(Int32From(value[i], at));
                }
            }
        }
    }
};

void RefuseUnknown(const json& value, const std::set<std::string>& known, const std::string& path) {
    for (const auto& [key, ignored] : value.items()) {
        if (!known.contains(key)) {
            RefuseJson(path, fmt::format("unknown member \"{}\"", key));
        }
    }
}

template <SaveRecord R>
R RecordFromJson(const json& value, const std::string& path) {
    if (!value.is_object()) {
        RefuseJson(path, "expected an object");
    }
    R record{};
    FromJsonVisitor visitor{value, path, {}};
    SaveRecordTraits<R>::Fields(visitor, record);
    // Has to follow the walk, which fills `seen`. A misspelt member is therefore reported as the
    // correct name missing, not as an unknown one.
    RefuseUnknown(value, visitor.seen, path);
    return record;
}

} // namespace

ordered_json SaveJson::ToJson(const SaveGame& game) {
    ordered_json out = ordered_json::object();
    ForEachEntry(game, [&](std::string_view key, const auto& entry) {
        if (!entry) {
            return;
        }
        // The money is a bare integer with no Fields list to walk, so it is written directly.
        if constexpr (std::same_as<std::decay_t<decltype(*entry)>, std::int32_t>) {
            out[std::string(key)] = *entry;
        } else {
            out[std::string(key)] = RecordToJson(*entry);
        }
    });
    return out;
}

// Checks shape and Int32 range; the value ranges of SaveCodec::Validate are not applied here.
SaveGame SaveJson::FromJson(const json& in) {
    if (!in.is_object()) {
        RefuseJson("save", "expected an object");
    }
    SaveGame game;
    std::set<std::string> known;
    ForEachEntry(game, [&](std::string_view key, auto& entry) {
        known.emplace(key);
        const auto it = in.find(std::string(key));
        // An absent key leaves the entry empty, so {} reads as a save with no records. A key set
        // to null is present, and is refused for its type.
        if (it == in.end()) {
            return;
        }
        using T = typename std::decay_t<decltype(entry)>::value_type;
        if constexpr (std::same_as<T, std::int32_t>) {
            entry = Int32From(*it, std::string(key));
        } else {
            entry = RecordFromJson<T>(*it, std::string(key));
        }
    });
    RefuseUnknown(in, known, "save");
    return game;
}

} // namespace bulwark
