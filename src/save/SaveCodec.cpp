#include "save/SaveCodec.h"

#include "save/SaveRecordFields.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <fmt/format.h>

#include <cmath>
#include <set>
#include <stdexcept>

namespace bulwark {
namespace {

using namespace engine::nrbf;

// A macro and not a constant, because the names below are joined from adjacent string literals,
// which only the preprocessor can supply.
#define BULWARK_MSCORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
// Names under which the standard formatter knows Dictionary<string, object> and its parts.
constexpr std::string_view DICTIONARY_TYPE = "System.Collections.Generic.Dictionary`2[[System.String, " BULWARK_MSCORLIB
                                             "],[System.Object, " BULWARK_MSCORLIB "]]";
constexpr std::string_view COMPARER_TYPE =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " BULWARK_MSCORLIB "]]";
constexpr std::string_view PAIR_TYPE = "System.Collections.Generic.KeyValuePair`2[[System.String, " BULWARK_MSCORLIB
                                       "],[System.Object, " BULWARK_MSCORLIB "]]";
#undef BULWARK_MSCORLIB
// Other runtimes name the core library differently; the generic shape is what identifies them.
constexpr std::string_view DICTIONARY_PREFIX = "System.Collections.Generic.Dictionary`2[[System.String,";
constexpr std::string_view PAIR_PREFIX = "System.Collections.Generic.KeyValuePair`2[[System.String,";

// Thrown by Refuse from any depth of decoding and caught in FromDocument, so the nested decoders
// need no error returns.
struct SaveFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- encoding ----------------------------------------------------------------------------------

const std::string& Library() {
    static const std::string library(SaveCodec::LIBRARY_NAME);
    return library;
}

// Declared ahead because EncodeVisitor calls it for nested records while its body in turn creates
// an EncodeVisitor.
template <SaveRecord R>
NodeId EncodeRecord(Document& doc, const R& record);

// Passed to SaveRecordTraits<R>::Fields, which calls it with each field's name and value; the
// overload chosen by the value's type decides how the field is stored. Members land in the object
// in the order of those calls. It only borrows the document and the object, so both must outlive
// it.
struct EncodeVisitor {
    Document& doc;
    ObjectValue& object;

    void Add(std::string_view name, TypeInfo type, NodeId value) {
        object.members.push_back(Member{std::string(name), std::move(type), value});
    }
    void operator()(std::string_view name, const std::int32_t& value) {
        Add(name, TypeInfo::Primitive(PrimitiveType::Int32), doc.AddPrimitive(value));
    }
    void operator()(std::string_view name, const float& value) {
        Add(name, TypeInfo::Primitive(PrimitiveType::Single), doc.AddPrimitive(value));
    }
    void operator()(std::string_view name, const bool& value) {
        Add(name, TypeInfo::Primitive(PrimitiveType::Boolean), doc.AddPrimitive(value));
    }
    template <typename T>
        requires(std::same_as<T, std::int32_t> || std::same_as<T, bool>)
    void operator()(std::string_view name, const std::vector<T>& values, EmptyArray empty = EmptyArray::Written) {
        const PrimitiveType type = std::same_as<T, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32;
        // An empty list takes one of two forms: a zero-length array when `empty` is Written,
        // otherwise a null reference. The member is added with its array type in both cases, since
        // decoding refuses a missing member but reads a null one as an empty list.
        NodeId node = NULL_NODE;
        if (!values.empty() || empty == EmptyArray::Written) {
            ArrayValue array{TypeInfo::Primitive(type), {}, {}};
            array.primitives.reserve(values.size());
            // Copying into a T matters for std::vector<bool>, whose iterator yields a proxy
            // object; the copy makes the stored primitive a real bool.
            for (const T value : values) {
                array.primitives.emplace_back(value);
            }
            node = doc.AddArray(std::move(array));
        }
        Add(name, TypeInfo::PrimitiveArray(type), node);
    }
    template <SaveRecord R>
    void operator()(std::string_view name, const R& record) {
        // The nested record is encoded while the arguments are evaluated, so its node exists in
        // the document before the member that refers to it is added.
        Add(name, TypeInfo::Class(std::string(SaveRecordTraits<R>::CLASS_NAME), Library()), EncodeRecord(doc, record));
    }
    template <SaveRecord R>
    void operator()(std::string_view name, const std::vector<R>& records, EmptyArray empty = EmptyArray::Written) {
        const std::string className(SaveRecordTraits<R>::CLASS_NAME);
        NodeId node = NULL_NODE;
        if (!records.empty() || empty == EmptyArray::Written) {
            ArrayValue array{TypeInfo::Class(className, Library()), {}, {}};
            array.elements.reserve(records.size());
            for (const R& record : records) {
                array.elements.push_back(EncodeRecord(doc, record));
            }
            node = doc.AddArray(std::move(array));
        }
        // The member is declared as an array of the class, hence the "[]" suffix, while the array
        // node above carries the plain class name as its element type.
        Add(name, TypeInfo::Class(className + "[]", Library()), node);
    }
};

// Collects the fields in a local object through the visitor, then moves that object into the
// document. The move must come after Fields, because the visitor writes through a reference to the
// local.
template <SaveRecord R>
NodeId EncodeRecord(Document& doc, const R& record) {
    ObjectValue object;
    object.typeName = SaveRecordTraits<R>::CLASS_NAME;
    object.libraryName = Library();
    // Only a capacity hint to spare reallocations; a record with more fields still encodes.
    object.members.reserve(12);
    EncodeVisitor visitor{doc, object};
    SaveRecordTraits<R>::Fields(visitor, record);
    return doc.AddObject(std::move(object));
}

// Bucket count of the standard dictionary after `count` insertions (3, then doubled to a prime).
std::int32_t HashSize(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    std::int32_t size = 3;
    while (static_cast<std::size_t>(size) < count) {
        size = size == 3 ? 7 : size == 7 ? 17 : size * 2 + 1;
    }
    return size;
}

// ---- decoding ----------------------------------------------------------------------------------

/// Where in the save a value sits ("MissionState.placedTurrets[2]"), spelled out only on error.
struct Path {
    // Borrowed, like `name`: paths form a chain through the stack frames of the running decoders,
    // so a parent must outlive its children. Nothing is allocated until Text is called.
    const Path* parent = nullptr;
    std::string_view name;
    std::ptrdiff_t index = -1;

    // Builds the text from the outermost parent inwards. An index of 0 or more marks a list
    // element and its name is ignored: parent "MissionState.placedTurrets" with index 2 gives
    // "MissionState.placedTurrets[2]", and a field below that adds a dot and its name.
    [[nodiscard]] std::string Text() const {
        std::string text = parent != nullptr ? parent->Text() : std::string();
        if (index >= 0) {
            return fmt::format("{}[{}]", text, index);
        }
        return text.empty() ? std::string(name) : fmt::format("{}.{}", text, name);
    }
};

// Marked noreturn because callers use the pointer they have just tested right after the `if`,
// relying on control never coming back from here.
[[noreturn]] void Refuse(const Path& path, std::string_view why) {
    throw SaveFormatError(fmt::format("{}: {}", path.Text(), why));
}

[[noreturn]] void Refuse(std::string_view where, std::string_view why) { Refuse(Path{nullptr, where}, why); }

template <SaveRecord R>
R DecodeRecord(const Document& doc, NodeId node, const Path& path);

// Counterpart of EncodeVisitor, called by the same Fields but with writable references to fill.
// Fields are looked up by name, so the order of members in the file does not matter and members
// that no field asks for are ignored.
struct DecodeVisitor {
    const Document& doc;
    const ObjectValue& object;
    const Path& path;

    const Member& Get(std::string_view name) const {
        const Member* member = object.Find(name);
        if (member == nullptr) {
            Refuse(path, fmt::format("member \"{}\" is missing", name));
        }
        return *member;
    }
    Path PathOf(std::string_view name) const { return Path{&path, name}; }

    // `T` and `type` must describe the same kind of value: the member's declared type is compared
    // with `type`, and the value is then taken out as `T`.
    template <typename T>
    T Primitive(std::string_view name, PrimitiveType type) const {
        const Member& member = Get(name);
        const PrimitiveValue* value = doc.AsPrimitive(member.value);
        if (member.type != TypeInfo::Primitive(type) || value == nullptr) {
            Refuse(PathOf(name), "not of the expected primitive type");
        }
        return std::get<T>(*value);
    }
    void operator()(std::string_view name, std::int32_t& out) const {
        out = Primitive<std::int32_t>(name, PrimitiveType::Int32);
    }
    void operator()(std::string_view name, float& out) const { out = Primitive<float>(name, PrimitiveType::Single); }
    void operator()(std::string_view name, bool& out) const { out = Primitive<bool>(name, PrimitiveType::Boolean); }

    // The EmptyArray argument is accepted but unused, so that a Fields function can make the same
    // call on both visitors; a null and a zero-length array both decode to an empty list.
    template <typename T>
        requires(std::same_as<T, std::int32_t> || std::same_as<T, bool>)
    void operator()(std::string_view name, std::vector<T>& out, EmptyArray = EmptyArray::Written) const {
        const PrimitiveType type = std::same_as<T, bool> ? PrimitiveType::Boolean : PrimitiveType::Int32;
        const Member& member = Get(name);
        out.clear();
        if (doc.IsNull(member.value)) {
            return; // an absent array is an empty list
        }
        const ArrayValue* array = doc.AsArray(member.value);
        if (array == nullptr || !array->IsPrimitive() || array->elementType.primitiveType != type) {
            Refuse(PathOf(name), "not an array of the expected type");
        }
        out.reserve(array->primitives.size());
        for (const PrimitiveValue& value : array->primitives) {
            out.push_back(std::get<T>(value));
        }
    }
    template <SaveRecord R>
    void operator()(std::string_view name, R& out) const {
        out = DecodeRecord<R>(doc, Get(name).value, PathOf(name));
    }
    template <SaveRecord R>
    void operator()(std::string_view name, std::vector<R>& out, EmptyArray = EmptyArray::Written) const {
        const Member& member = Get(name);
        out.clear();
        if (doc.IsNull(member.value)) {
            return;
        }
        const ArrayValue* array = doc.AsArray(member.value);
        // The array's declared element class is not compared here; DecodeRecord checks the class
        // name of each element instead.
        if (array == nullptr || array->IsPrimitive()) {
            Refuse(PathOf(name), "not an array of records");
        }
        out.reserve(array->elements.size());
        // Kept in a named variable because every element's path points to it, so it has to live
        // through the whole loop.
        const Path here = PathOf(name);
        for (std::size_t i = 0; i < array->elements.size(); ++i) {
            out.push_back(DecodeRecord<R>(doc, array->elements[i], Path{&here, {}, static_cast<std::ptrdiff_t>(i)}));
        }
    }
};

// Refuses a null or non-object node and a record of another class before reading a field. Only the
// class name is compared, not the library name. The fields are then filled in a value-initialised
// record.
template <SaveRecord R>
R DecodeRecord(const Document& doc, NodeId node, const Path& path) {
    const ObjectValue* object = doc.AsObject(node);
    if (object == nullptr) {
        Refuse(path, fmt::format("expected a record {}", SaveRecordTraits<R>::CLASS_NAME));
    }
    if (object->typeName != SaveRecordTraits<R>::CLASS_NAME) {
        Refuse(path, fmt::format("record of type \"{}\" where {} belongs", object->typeName, SaveRecordTraits<R>::CLASS_NAME));
    }
    R record{};
    DecodeVisitor visitor{doc, *object, path};
    SaveRecordTraits<R>::Fields(visitor, record);
    return record;
}

// Decodes one dictionary value by the type of its entry: a plain Int32 or a record. `out` is
// assigned only after decoding has succeeded, and `key` becomes the root of the path in error
// texts.
template <typename T>
void DecodeEntry(const Document& doc, NodeId value, std::string_view key, std::optional<T>& out) {
    if constexpr (std::same_as<T, std::int32_t>) {
        const PrimitiveValue* primitive = doc.AsPrimitive(value);
        if (primitive == nullptr || TypeOf(*primitive) != PrimitiveType::Int32) {
            Refuse(key, "expected an Int32");
        }
        out = std::get<std::int32_t>(*primitive);
    } else {
        out = DecodeRecord<T>(doc, value, Path{nullptr, key});
    }
}

// Reads only the pair array; the dictionary's "Version", "Comparer" and "HashSize" members are not
// consulted. Entries whose key the file lacks stay as SaveGame's default construction left them.
SaveGame DecodeGame(const Document& doc) {
    const ObjectValue* root = doc.AsObject(doc.Root());
    if (root == nullptr || !root->typeName.starts_with(DICTIONARY_PREFIX)) {
        Refuse("file", "the root is not a string-keyed dictionary");
    }
    SaveGame game;
    const Member* pairs = root->Find("KeyValuePairs");
    if (pairs == nullptr || doc.IsNull(pairs->value)) {
        return game; // an empty dictionary has no pair array
    }
    const ArrayValue* array = doc.AsArray(pairs->value);
    if (array == nullptr || array->IsPrimitive()) {
        Refuse("KeyValuePairs", "not an array of pairs");
    }
    std::set<std::string> seen;
    for (const NodeId element : array->elements) {
        const ObjectValue* pair = doc.AsObject(element);
        if (pair == nullptr || !pair->typeName.starts_with(PAIR_PREFIX)) {
            Refuse("KeyValuePairs", "an element is not a key/value pair");
        }
        const Member* key = pair->Find("key");
        const Member* value = pair->Find("value");
        const StringValue* keyText = key != nullptr ? doc.AsString(key->value) : nullptr;
        if (keyText == nullptr || value == nullptr) {
            Refuse("KeyValuePairs", "a pair without a string key and a value");
        }
        // Without this check a second pair with the same key would silently replace the first.
        // Keys unknown to the game are recorded as well, so a repeated one is refused too.
        if (!seen.insert(keyText->text).second) {
            Refuse(keyText->text, "key appears twice");
        }
        // The entries have different types, so the lambda is instantiated for each of them and the
        // key is matched at run time; DecodeEntry deduces what to decode from the entry that
        // matches.
        ForEachEntry(game, [&](std::string_view name, auto& entry) {
            if (name == keyText->text) {
                DecodeEntry(doc, value->value, keyText->text, entry);
            }
        });
        // Keys the game does not know are left alone: a later version may add entries.
    }
    return game;
}

// ---- checks ------------------------------------------------------------------------------------

struct Checker {
    std::string error;
    // Keeps the first failure only; later ones leave the text alone, so the order of the checks in
    // Validate decides which message is reported.
    void Expect(bool condition, std::string_view what) {
        if (!condition && error.empty()) {
            error = what;
        }
    }
};

} // namespace

// Builds the graph from the leaves up: values, pairs, the pair array and finally the dictionary,
// which becomes the root. Entries without a value produce no pair, so on loading they are seen as
// keys the file lacks.
engine::nrbf::Document SaveCodec::ToDocument(const SaveGame& game) {
    Document doc;
    doc.Reserve(512);
    ArrayValue pairs{TypeInfo::SystemClass(std::string(PAIR_TYPE)), {}, {}};
    ForEachEntry(game, [&](std::string_view key, const auto& entry) {
        if (!entry) {
            return;
        }
        NodeId value = NULL_NODE;
        if constexpr (std::same_as<std::decay_t<decltype(*entry)>, std::int32_t>) {
            value = doc.AddPrimitive(*entry);
        } else {
            value = EncodeRecord(doc, *entry);
        }
        ObjectValue pair;
        pair.typeName = PAIR_TYPE;
        // KeyValuePair is a struct in .NET, unlike the records, so the pair has to be flagged as a
        // value type.
        pair.isValueType = true;
        // The value is declared as Object because the entries differ in type; the node itself
        // tells an Int32 from a record when the save is read.
        pair.members = {{"key", TypeInfo::String(), doc.AddString(std::string(key))}, {"value", TypeInfo::Object(), value}};
        pairs.elements.push_back(doc.AddObject(std::move(pair)));
    });
    // Taken before the pair array is moved into the document, as "Version", "HashSize" and the
    // test for an empty dictionary all need it.
    const std::size_t count = pairs.elements.size();
    ObjectValue comparer;
    comparer.typeName = COMPARER_TYPE;
    ObjectValue dictionary;
    dictionary.typeName = DICTIONARY_TYPE;
    dictionary.members = {
        {"Version", TypeInfo::Primitive(PrimitiveType::Int32), doc.AddPrimitive(static_cast<std::int32_t>(count))},
        {"Comparer", TypeInfo::SystemClass(std::string(COMPARER_TYPE)), doc.AddObject(std::move(comparer))},
        {"HashSize", TypeInfo::Primitive(PrimitiveType::Int32), doc.AddPrimitive(HashSize(count))},
    };
    // The standard dictionary leaves out the pair array when it is empty.
    if (count > 0) {
        dictionary.members.push_back(
            {"KeyValuePairs", TypeInfo::SystemClass(std::string(PAIR_TYPE) + "[]"), doc.AddArray(std::move(pairs))});
    }
    doc.SetRoot(doc.AddObject(std::move(dictionary)));
    return doc;
}

std::vector<std::uint8_t> SaveCodec::Encode(const SaveGame& game) { return Writer::Write(ToDocument(game)); }

// The result holds the game only when both decoding and Validate succeeded; otherwise `error` says
// why and `game` is left unset. One bad value therefore rejects the whole save.
SaveDecodeResult SaveCodec::FromDocument(const engine::nrbf::Document& document) {
    SaveDecodeResult result;
    try {
        SaveGame game = DecodeGame(document);
        result.error = Validate(game);
        if (result.error.empty()) {
            result.game = std::move(game);
        }
    } catch (const SaveFormatError& error) {
        result.error = error.what();
    }
    return result;
}

SaveDecodeResult SaveCodec::Decode(std::span<const std::uint8_t> bytes) {
    const ReadResult read = Reader::Read(bytes);
    // A parse error ends here with the reader's own description; the document is used only after a
    // successful read.
    if (!read.Ok()) {
        return SaveDecodeResult{std::nullopt, read.error->Describe()};
    }
    return FromDocument(read.document);
}

// Returns the first broken rule, or an empty string when all hold. Absent entries are skipped, and
// the entries not mentioned below have no range rules here.
std::string SaveCodec::Validate(const SaveGame& game) {
    Checker check;
    if (game.dailyTaskState) {
        const DailyTaskManagerSaveData& daily = *game.dailyTaskState;
        check.Expect(daily.dailyTaskCompletedBarProgress >= 0 && daily.dailyTaskCompletedBarProgress <= 100,
                     "DailyTaskState.dailyTaskCompletedBarProgress outside 0..100");
        // Each part of the date is checked on its own and not as a calendar day: month 2 with day
        // 31 passes, month 13 does not.
        check.Expect(daily.lastFetchMonth >= 1 && daily.lastFetchMonth <= 12, "DailyTaskState.lastFetchMonth outside 1..12");
        check.Expect(daily.lastFetchDay >= 1 && daily.lastFetchDay <= 31, "DailyTaskState.lastFetchDay outside 1..31");
        check.Expect(daily.lastFetchYear >= 1 && daily.lastFetchYear <= 9999, "DailyTaskState.lastFetchYear outside 1..9999");
    }
    if (game.inventoryState) {
        // -1 is accepted here and for attachment ids, whereas the ids of the listed weapons must
        // start at 0.
        check.Expect(game.inventoryState->equippedWeaponId >= -1, "InventoryState.equippedWeaponId below -1");
        for (const WeaponSaveData& weapon : game.inventoryState->weaponSaveDatas) {
            check.Expect(weapon.id >= 0, "InventoryState.weaponSaveDatas: negative weapon id");
            check.Expect(weapon.remainingBulletCount >= 0, "InventoryState.weaponSaveDatas: negative bullet count");
            check.Expect(weapon.numberOfAdsWatched >= 0, "InventoryState.weaponSaveDatas: negative advert count");
            for (const std::int32_t part : weapon.pluggablePartIds) {
                check.Expect(part >= -1, "InventoryState.weaponSaveDatas: attachment id below -1");
            }
        }
    }
    if (game.missionState) {
        const MissionSaveData& mission = *game.missionState;
        // Rejects NaN and both infinities; a negative finite timer passes.
        check.Expect(std::isfinite(mission.waveTimer), "MissionState.waveTimer is not a finite number");
        check.Expect(mission.waveIndex >= 0, "MissionState.waveIndex negative");
        check.Expect(mission.lastPlayedWaveIndex >= 0, "MissionState.lastPlayedWaveIndex negative");
        for (const TurretSaveData& turret : mission.placedTurrets) {
            check.Expect(turret.locationIndex >= 0 && turret.turretID >= 0, "MissionState.placedTurrets: negative slot or id");
        }
        for (const std::int32_t turret : mission.purchasedTurrets) {
            check.Expect(turret >= 0, "MissionState.purchasedTurrets: negative id");
        }
    }
    return check.error;
}

} // namespace bulwark
