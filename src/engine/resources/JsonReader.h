#pragma once

#include "engine/resources/EnumNames.h"
#include "engine/resources/ResourceError.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class JsonReader;

/// Book-keeping of one document being read: its file name, the strictness and which keys of
/// which objects were read, so fields nobody asked for can be reported at the end.
class JsonContext {
public:
    JsonContext(std::string file, std::string assetName, bool strict)
        : m_File(std::move(file)), m_AssetName(std::move(assetName)), m_Strict(strict) {}
    JsonContext(const JsonContext&) = delete;
    JsonContext& operator=(const JsonContext&) = delete;

    [[nodiscard]] const std::string& File() const noexcept { return m_File; }
    [[nodiscard]] const std::string& AssetName() const noexcept { return m_AssetName; }
    [[nodiscard]] bool Strict() const noexcept { return m_Strict; }

    /// Throws a `ResourceError` "<file>: <path>: <reason>".
    [[noreturn]] void Fail(std::string_view path, std::string_view reason) const;
    /// Reports every field of every object read so far that no one read: an error (thrown)
    /// in strict mode, a warning per field otherwise.
    void CheckUnknownFields() const;

    /// Internal: notes that `object` at `path` is read; returns its book-keeping slot.
    size_t Visit(const nlohmann::json& object, const std::string& path);
    /// Internal: notes that `key` of the visited object `slot` was asked for.
    void Consume(size_t slot, std::string_view key);

private:
    struct VisitedObject {
        const nlohmann::json* Object;
        std::string Path;
        std::vector<std::string> Consumed;
    };

    std::string m_File;
    std::string m_AssetName;
    bool m_Strict;
    std::vector<VisitedObject> m_Visited;
    std::unordered_map<const nlohmann::json*, size_t> m_Slots;
};

/// Reads one JSON value as T, throwing a `ResourceError` naming the field on a mismatch.
/// Supported: bool, integers (range-checked), float/double, std::string, named enumerations
/// (`EnumNames`), glm::vec2/3/4 (arrays of numbers), std::vector<T>, std::map<std::string, T>,
/// std::optional<T> (null reads as empty) and any type with `static T FromJson(JsonReader&)`.
/// Other types: specialise `JsonValue<T>` with `static T Read(const nlohmann::json&, JsonContext&,
/// const std::string& path)`.
template <typename T>
struct JsonValue;

template <typename T>
[[nodiscard]] T ReadJsonValue(const nlohmann::json& value, JsonContext& context, const std::string& path);

/// A typed view of one JSON object in a data file. Cheap to copy; valid while its document and
/// context live. Field names are the data's field names; errors name the file and the field path.
class JsonReader {
public:
    /// Reads `object` at `path` ("" for the top level); fails if it is not an object.
    JsonReader(const nlohmann::json& object, JsonContext& context, std::string path);

    /// Reads a whole document as T (top-level via `ReadJsonValue`) and then checks for unknown
    /// fields. `file` names it in errors; `assetName` is what `AssetName()` returns.
    template <typename T>
    [[nodiscard]] static T ReadDocument(const nlohmann::json& document, std::string file, std::string assetName,
                                        bool strict) {
        JsonContext context(std::move(file), std::move(assetName), strict);
        T result = ReadJsonValue<T>(document, context, "");
        context.CheckUnknownFields();
        return result;
    }

    /// The field `key`; a missing field is an error.
    template <typename T>
    [[nodiscard]] T Required(std::string_view key) const {
        const nlohmann::json* value = Field(key);
        if (value == nullptr) {
            m_Context->Fail(ChildPath(key), "missing required field");
        }
        return ReadJsonValue<T>(*value, *m_Context, ChildPath(key));
    }

    /// The field `key`, or `fallback` when it is absent. A present field of the wrong type is an error.
    template <typename T>
    [[nodiscard]] T Optional(std::string_view key, T fallback) const {
        const nlohmann::json* value = Field(key);
        return value == nullptr ? std::move(fallback) : ReadJsonValue<T>(*value, *m_Context, ChildPath(key));
    }

    /// The field `key`, or nothing when it is absent.
    template <typename T>
    [[nodiscard]] std::optional<T> Find(std::string_view key) const {
        const nlohmann::json* value = Field(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        return ReadJsonValue<T>(*value, *m_Context, ChildPath(key));
    }

    /// The nested object `key` (required).
    [[nodiscard]] JsonReader Object(std::string_view key) const;
    /// True when the object has the field (does not count as reading it).
    [[nodiscard]] bool Has(std::string_view key) const;

    /// Throws a `ResourceError` for the field `key` of this object (for checks of value ranges
    /// and relations the type alone cannot express). An empty key names the object itself.
    [[noreturn]] void Fail(std::string_view key, std::string_view reason) const;
    /// Logs a warning naming the file and the field `key`.
    void Warn(std::string_view key, std::string_view reason) const;

    [[nodiscard]] const std::string& File() const noexcept { return m_Context->File(); }
    [[nodiscard]] const std::string& AssetName() const noexcept { return m_Context->AssetName(); }
    [[nodiscard]] const std::string& Path() const noexcept { return m_Path; }
    [[nodiscard]] JsonContext& Context() const noexcept { return *m_Context; }

private:
    [[nodiscard]] const nlohmann::json* Field(std::string_view key) const;
    [[nodiscard]] std::string ChildPath(std::string_view key) const;

    const nlohmann::json* m_Object;
    JsonContext* m_Context;
    std::string m_Path;
    size_t m_Slot;
};

namespace json_detail {

/// "null", "a boolean", "a number", ... for error texts.
[[nodiscard]] std::string Describe(const nlohmann::json& value);
[[nodiscard]] std::string IndexPath(const std::string& path, size_t index);
[[nodiscard]] std::string KeyPath(const std::string& path, std::string_view key);
[[noreturn]] void WrongType(const nlohmann::json& value, JsonContext& context, const std::string& path,
                            std::string_view expected);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsGlmVector : std::false_type {};
template <glm::length_t N, typename T, glm::qualifier Q>
struct IsGlmVector<glm::vec<N, T, Q>> : std::true_type {};

template <typename T>
concept HasFromJson = requires(JsonReader& reader) {
    { T::FromJson(reader) } -> std::convertible_to<T>;
};

template <typename T>
concept HasJsonValue = requires(const nlohmann::json& value, JsonContext& context, const std::string& path) {
    { JsonValue<T>::Read(value, context, path) } -> std::convertible_to<T>;
};

template <typename T>
T ReadInteger(const nlohmann::json& value, JsonContext& context, const std::string& path) {
    if (!value.is_number_integer()) {
        WrongType(value, context, path, "an integer");
    }
    bool fits = false;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        fits = number <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    } else {
        const auto number = value.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            fits = number >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                   number <= static_cast<int64_t>(std::numeric_limits<T>::max());
        } else {
            fits = number >= 0 && static_cast<uint64_t>(number) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        }
    }
    if (!fits) {
        context.Fail(path, "integer " + value.dump() + " is out of range");
    }
    return value.get<T>();
}

template <typename T>
T ReadFloat(const nlohmann::json& value, JsonContext& context, const std::string& path) {
    if (!value.is_number()) {
        WrongType(value, context, path, "a number");
    }
    const auto number = value.get<double>();
    if constexpr (!std::is_same_v<T, double>) {
        if (number > static_cast<double>(std::numeric_limits<T>::max()) ||
            number < static_cast<double>(std::numeric_limits<T>::lowest())) {
            context.Fail(path, "number " + value.dump() + " is out of range");
        }
    }
    return static_cast<T>(number);
}

template <NamedEnum E>
E ReadEnum(const nlohmann::json& value, JsonContext& context, const std::string& path) {
    if (!value.is_string()) {
        WrongType(value, context, path, "an enumeration name (string)");
    }
    const auto& name = value.get_ref<const std::string&>();
    std::string known;
    for (const auto& entry : EnumNames<E>::Entries) {
        if (entry.Name == name) {
            return entry.Value;
        }
        known += known.empty() ? "" : ", ";
        known += entry.Name;
    }
    context.Fail(path, "unknown name \"" + name + "\" (expected one of " + known + ")");
}

} // namespace json_detail

template <typename T>
T ReadJsonValue(const nlohmann::json& value, JsonContext& context, const std::string& path) {
    using namespace json_detail;
    if constexpr (HasJsonValue<T>) {
        return JsonValue<T>::Read(value, context, path);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            WrongType(value, context, path, "a boolean");
        }
        return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger<T>(value, context, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat<T>(value, context, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            WrongType(value, context, path, "a string");
        }
        return value.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "specialise engine::EnumNames<E> to read this enumeration from data");
        return ReadEnum<T>(value, context, path);
    } else if constexpr (IsGlmVector<T>::value) {
        constexpr auto SIZE = static_cast<size_t>(T::length());
        if (!value.is_array() || value.size() != SIZE) {
            WrongType(value, context, path, "an array of " + std::to_string(SIZE) + " numbers");
        }
        T result{};
        for (size_t i = 0; i < SIZE; ++i) {
            result[static_cast<glm::length_t>(i)] =
                ReadJsonValue<typename T::value_type>(value[i], context, IndexPath(path, i));
        }
        return result;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            WrongType(value, context, path, "an array");
        }
        T result;
        result.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            result.push_back(ReadJsonValue<typename T::value_type>(value[i], context, IndexPath(path, i)));
        }
        return result;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) {
            WrongType(value, context, path, "an object");
        }
        T result;
        for (const auto& [key, item] : value.items()) {
            result.emplace(key, ReadJsonValue<typename T::mapped_type>(item, context, KeyPath(path, key)));
        }
        return result;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            return T{};
        }
        return T(ReadJsonValue<typename T::value_type>(value, context, path));
    } else {
        static_assert(HasFromJson<T>, "give the type a static T FromJson(engine::JsonReader&) or a JsonValue<T>");
        JsonReader reader(value, context, path);
        return T::FromJson(reader);
    }
}

} // namespace engine
