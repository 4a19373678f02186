/*
 * Walks a parsed document while recording which keys were asked for, so that errors name file and
 * field path and leftover keys can be reported. A reader registers its object with the context
 * through Visit and keeps the returned slot; lookups through Field then mark keys under that slot.
 * CheckUnknownFields compares these marks with the document's keys, so it must run after reading
 * is done. Objects are remembered by address, so the document must stay alive and unchanged
 * meanwhile.
 */
#include "engine/resources/JsonReader.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {
namespace {

std::string Located(const std::string& file, std::string_view path, std::string_view reason) {
    return path.empty() ? fmt::format("{}: {}", file, reason) : fmt::format("{}: {}: {}", file, path, reason);
}

} // namespace

void JsonContext::Fail(std::string_view path, std::string_view reason) const {
    throw ResourceError(Located(m_File, path, reason));
}

// The slot is the object's index in m_Visited: the first object gets 0, the next new one 1. A
// second reader on the same object gets the old slot, so both readers' marks add up and the first
// path is kept.
size_t JsonContext::Visit(const nlohmann::json& object, const std::string& path) {
    const auto [slot, added] = m_Slots.try_emplace(&object, m_Visited.size());
    if (added) {
        m_Visited.push_back(VisitedObject{&object, path, {}});
    }
    return slot->second;
}

void JsonContext::Consume(size_t slot, std::string_view key) {
    std::vector<std::string>& consumed = m_Visited[slot].Consumed;
    if (std::find(consumed.begin(), consumed.end(), key) == consumed.end()) {
        consumed.emplace_back(key);
    }
}

// Covers just the objects a reader was built on. An object below an unread key adds no lines of
// its own, since its parent already reports that key.
void JsonContext::CheckUnknownFields() const {
    std::vector<std::string> unknown;
    for (const VisitedObject& visited : m_Visited) {
        for (const auto& item : visited.Object->items()) {
            if (std::find(visited.Consumed.begin(), visited.Consumed.end(), item.key()) == visited.Consumed.end()) {
                unknown.push_back(json_detail::KeyPath(visited.Path, item.key()));
            }
        }
    }
    if (unknown.empty()) {
        return;
    }
    // Strict mode gathers the whole list into one exception, so a single run shows all the
    // misspelt fields.
    if (m_Strict) {
        std::string list;
        for (const std::string& path : unknown) {
            list += list.empty() ? "" : ", ";
            list += path;
        }
        throw ResourceError(fmt::format("{}: unknown field{} {}", m_File, unknown.size() > 1 ? "s" : "", list));
    }
    for (const std::string& path : unknown) {
        Log::Warning("{}", Located(m_File, path, "unknown field (ignored)"));
    }
}

JsonReader::JsonReader(const nlohmann::json& object, JsonContext& context, std::string path)
    : m_Object(&object), m_Context(&context), m_Path(std::move(path)), m_Slot(0) {
    // WrongType throws, so Visit never records a non-object and items() later yields real keys.
    if (!object.is_object()) {
        json_detail::WrongType(object, context, m_Path, "an object");
    }
    m_Slot = context.Visit(object, m_Path);
}

// Marks the key before looking it up; marking an absent key is harmless because the final check
// goes through the document's own keys. The result points into the document.
const nlohmann::json* JsonReader::Field(std::string_view key) const {
    m_Context->Consume(m_Slot, key);
    const auto found = m_Object->find(key);
    return found == m_Object->end() ? nullptr : &*found;
}

std::string JsonReader::ChildPath(std::string_view key) const { return json_detail::KeyPath(m_Path, key); }

JsonReader JsonReader::Object(std::string_view key) const {
    const nlohmann::json* value = Field(key);
    if (value == nullptr) {
        m_Context->Fail(ChildPath(key), "missing required field");
    }
    return JsonReader(*value, *m_Context, ChildPath(key));
}

// Bypasses Field on purpose: a key that is tested here but never read still counts as unknown.
bool JsonReader::Has(std::string_view key) const { return m_Object->contains(key); }

void JsonReader::Fail(std::string_view key, std::string_view reason) const {
    m_Context->Fail(key.empty() ? m_Path : ChildPath(key), reason);
}

void JsonReader::Warn(std::string_view key, std::string_view reason) const {
    Log::Warning("{}", Located(File(), key.empty() ? m_Path : ChildPath(key), reason));
}

namespace json_detail {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return fmt::format("boolean {}", value.dump());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return fmt::format("number {}", value.dump());
    case nlohmann::json::value_t::string: {
        std::string text = value.dump();
        // The dumped text includes its quotes. A 50-byte dump keeps its first 36 bytes and gains
        // three dots and a closing quote, 40 in all.
        if (text.size() > 40) {
            text = text.substr(0, 36) + "...\"";
        }
        return fmt::format("string {}", text);
    }
    case nlohmann::json::value_t::array: return fmt::format("an array of {}", value.size());
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unreadable value";
    }
}

std::string IndexPath(const std::string& path, size_t index) { return fmt::format("{}[{}]", path, index); }

// Paths grow step by step: "" and "levels" give "levels", IndexPath makes it "levels[2]", and
// "damage" then gives "levels[2].damage".
std::string KeyPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

void WrongType(const nlohmann::json& value, JsonContext& context, const std::string& path,
               std::string_view expected) {
    context.Fail(path, fmt::format("expected {}, got {}", expected, Describe(value)));
}

} // namespace json_detail
} // namespace engine
