/*
 * Turns an object graph into one flat byte stream of numbered records. Run writes a header, the
 * root's record, the records queued along the way and an end mark. WriteRecord emits the head of a
 * record and pushes a frame if it has slots to fill; Drain works on the top frame slot by slot and
 * hands non-null values to WriteSlot, which writes them in place, refers to them by id, or nests
 * another record through WriteRecord. Ids, libraries and class layouts are remembered across all
 * these steps, so the form of a record depends on what came before it.
 */
#include "engine/nrbf/Writer.h"

#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine::nrbf {
namespace {

// Deeper than any real object graph; a guard against value types that contain themselves.
constexpr std::size_t MAX_INLINE_DEPTH = 10000;

// State for writing one document. m_Metadata keeps pointers and string views into that document,
// so it must outlive the emitter and stay unchanged while the emitter runs.
class Emitter {
public:
    explicit Emitter(const Document& document)
        : m_Doc(document), m_Ids(document.Size(), 0), m_Written(document.Size(), false) {}

    // Good for one call: the buffer is moved out at the end, and the ids and tables are not reset.
    std::vector<std::uint8_t> Run() {
        const NodeId root = m_Doc.Root();
        const Node& rootValue = m_Doc.Get(root);
        if (!std::holds_alternative<ObjectValue>(rootValue) && !std::holds_alternative<ArrayValue>(rootValue) &&
            !std::holds_alternative<StringValue>(rootValue)) {
            throw std::invalid_argument("nrbf::Writer: the root must be an object, an array or a string");
        }
        // The root takes its id first because the header carries it. With the id in place, a cycle
        // back to a root object is written as a reference to 1 and does not queue the root again.
        m_Ids[root] = NextId();
        U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        I32(m_Ids[root]);
        I32(-1);
        I32(1);
        I32(0);
        WriteRecord(root, m_Ids[root]);
        Drain();
        // A record's slots must be complete before the next record starts, hence a Drain after
        // each WriteRecord. Draining can queue further nodes, so the loop ends only when no new
        // ones turn up.
        while (!m_Deferred.empty()) {
            const NodeId node = m_Deferred.front();
            m_Deferred.pop_front();
            if (!m_Written[node]) {
                WriteRecord(node, m_Ids[node]);
                Drain();
            }
        }
        U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(m_Out);
    }

private:
    // A record whose slots are still being written; `next` is the index of the member or element
    // that comes next.
    struct Frame {
        NodeId node;
        std::size_t next;
    };

    // Objects, strings and libraries draw from this one counter, so their numbers do not collide.
    // It starts at 1, which leaves 0 free to mean "no id" in m_Ids and FindMetadata.
    std::int32_t NextId() { return m_NextId++; }

    void U8(std::uint8_t value) { m_Out.push_back(value); }
    // Emits the lowest byte first whatever the host's byte order: 0x0102 with size 2 gives 02 01.
    void Unsigned(std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            m_Out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void I32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }

    void String(std::string_view text) {
        if (FindInvalidUtf8(text) != text.size()) {
            throw std::invalid_argument("nrbf::Writer: string is not valid UTF-8");
        }
        if (text.size() > 0x7FFF'FFFFu) {
            throw std::invalid_argument("nrbf::Writer: string too long");
        }
        // The prefix counts bytes, not characters, seven bits at a time with the low bits first;
        // the top bit says that another byte follows. A length of 300 gives AC 02 (44 with the top
        // bit set, then 2), and an empty string gives a single 00.
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        m_Out.insert(m_Out.end(), text.begin(), text.end());
    }

    void Primitive(const PrimitiveValue& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, char32_t>) {
                    std::string text;
                    if (!AppendUtf8(v, text)) {
                        throw std::invalid_argument("nrbf::Writer: Char is not a Unicode scalar value");
                    }
                    // No length goes before a character: the first byte of its UTF-8 form already
                    // tells how many follow.
                    m_Out.insert(m_Out.end(), text.begin(), text.end());
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    String(v.text);
                } else if constexpr (std::is_same_v<T, float>) {
                    Unsigned(std::bit_cast<std::uint32_t>(v), 4);
                } else if constexpr (std::is_same_v<T, double>) {
                    Unsigned(std::bit_cast<std::uint64_t>(v), 8);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    Unsigned(static_cast<std::uint64_t>(v.ticks), 8);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    Unsigned(v.raw, 8);
                } else {
                    // Integers take exactly their own width in two's complement, so a 16-bit -2
                    // gives FE FF.
                    Unsigned(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), sizeof(T));
                }
            },
            value);
    }

    // Looks up an id that AnnounceLibrary must have handed out already; a miss means a caller
    // skipped that step.
    std::int32_t Library(const std::string& name) {
        const auto it = m_Libraries.find(name);
        if (it == m_Libraries.end()) {
            throw std::logic_error("nrbf::Writer: library not announced");
        }
        return it->second;
    }

    // Writes a record of its own, so it must run before the first byte of the record that names
    // the library; called later, it would land in the middle of that record. An empty name stands
    // for a system type and gets no record.
    void AnnounceLibrary(const std::string& name) {
        if (name.empty() || m_Libraries.contains(name)) {
            return;
        }
        const std::int32_t id = NextId();
        m_Libraries.emplace(name, id);
        U8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        String(name);
    }

    // The extra bytes that follow some binary types; the others are complete without them and add
    // nothing. For Class the library must already be announced.
    void AdditionalInfo(const TypeInfo& type) {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!IsValueType(type.primitiveType)) {
                throw std::invalid_argument("nrbf::Writer: primitive type must be a value type");
            }
            U8(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case BinaryType::SystemClass: String(type.className); break;
        case BinaryType::Class:
            String(type.className);
            I32(Library(type.libraryName));
            break;
        default: break;
        }
    }

    /// The id of an earlier record with the same type, library and members, or 0.
    std::int32_t FindMetadata(const ObjectValue& object) const {
        const auto range = m_Metadata.equal_range(object.typeName);
        for (auto it = range.first; it != range.second; ++it) {
            const ObjectValue& first = *it->second.first;
            // Comparing the sizes first keeps std::equal from reading past the shorter list.
            // Member order counts, member values do not.
            if (first.libraryName == object.libraryName && first.members.size() == object.members.size() &&
                std::equal(first.members.begin(), first.members.end(), object.members.begin(),
                           [](const Member& a, const Member& b) { return a.name == b.name && a.type == b.type; })) {
                return it->second.second;
            }
        }
        return 0;
    }

    // Writes everything up to the slots and leaves these to Drain through a frame. Strings,
    // primitive arrays and records without slots are complete on return and push nothing.
    void WriteRecord(NodeId node, std::int32_t id) {
        m_Written[node] = true;
        const Node& value = m_Doc.Get(node);
        if (const auto* text = std::get_if<StringValue>(&value)) {
            U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            I32(id);
            String(text->text);
        } else if (const auto* object = std::get_if<ObjectValue>(&value)) {
            WriteClass(*object, id);
            if (!object->members.empty()) {
                Push(node);
            }
        } else if (const auto* array = std::get_if<ArrayValue>(&value)) {
            WriteArray(*array, id);
            if (!array->IsPrimitive() && !array->elements.empty()) {
                Push(node);
            }
        } else {
            throw std::invalid_argument("nrbf::Writer: only objects, arrays and strings are records");
        }
    }

    // Only value types nest, since other objects and arrays met in a slot are queued instead. The
    // stack thus stays shallow unless a value type holds itself, which without the limit would
    // grow the output forever.
    void Push(NodeId node) {
        if (m_Stack.size() >= MAX_INLINE_DEPTH) {
            throw std::invalid_argument("nrbf::Writer: value types nested too deep (a value type contains itself?)");
        }
        m_Stack.push_back({node, 0});
    }

    // Writes the class head in the short form if an equal layout is known, otherwise in full.
    // Either way the member values follow from Drain, in member order.
    void WriteClass(const ObjectValue& object, std::int32_t id) {
        if (const std::int32_t metadataId = FindMetadata(object); metadataId != 0) {
            U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(metadataId);
            return;
        }
        AnnounceLibrary(object.libraryName);
        // Libraries of member types are named inside this record too, so they are announced here,
        // before its first byte.
        for (const Member& member : object.members) {
            if (member.type.binaryType == BinaryType::Class) {
                AnnounceLibrary(member.type.libraryName);
            }
        }
        const bool system = object.libraryName.empty();
        U8(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                            : RecordType::ClassWithMembersAndTypes));
        I32(id);
        String(object.typeName);
        I32(static_cast<std::int32_t>(object.members.size()));
        for (const Member& member : object.members) {
            String(member.name);
        }
        // The layout goes out in columns: all names, then all binary types, then all extra info.
        // Merging these loops would change the format.
        for (const Member& member : object.members) {
            U8(static_cast<std::uint8_t>(member.type.binaryType));
        }
        for (const Member& member : object.members) {
            AdditionalInfo(member.type);
        }
        if (!system) {
            I32(Library(object.libraryName));
        }
        // The id may be negative when the first object of the type is a value type; later records
        // refer to it just the same.
        m_Metadata.emplace(std::string_view(object.typeName), std::pair{&object, id});
    }

    void WriteArray(const ArrayValue& array, std::int32_t id) {
        const auto length = static_cast<std::int32_t>(array.Size());
        switch (array.elementType.binaryType) {
        case BinaryType::Primitive:
            if (!IsValueType(array.elementType.primitiveType)) {
                throw std::invalid_argument("nrbf::Writer: primitive array of a non-value type");
            }
            U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            I32(id);
            I32(length);
            U8(static_cast<std::uint8_t>(array.elementType.primitiveType));
            for (const PrimitiveValue& value : array.primitives) {
                // Elements carry no type tag of their own, so one of another width would shift all
                // bytes after it.
                if (TypeOf(value) != array.elementType.primitiveType) {
                    throw std::invalid_argument("nrbf::Writer: primitive array element of another type");
                }
                Primitive(value);
            }
            return;
        case BinaryType::Object:
            U8(static_cast<std::uint8_t>(RecordType::ArraySingleObject));
            I32(id);
            I32(length);
            return;
        case BinaryType::String:
            U8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
            I32(id);
            I32(length);
            return;
        // The remaining element types use the general array record, which spells out the element
        // type.
        default:
            if (array.elementType.binaryType == BinaryType::Class) {
                AnnounceLibrary(array.elementType.libraryName);
            }
            U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            I32(id);
            U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
            I32(1);
            I32(length);
            U8(static_cast<std::uint8_t>(array.elementType.binaryType));
            AdditionalInfo(array.elementType);
            return;
        }
    }

    // Walks nested values with an explicit stack instead of recursion. A value type in a slot puts
    // its frame on top, so its members are written in full before the outer record goes on.
    void Drain() {
        while (!m_Stack.empty()) {
            const std::size_t top = m_Stack.size() - 1;
            const Node& value = m_Doc.Get(m_Stack[top].node);
            if (const auto* object = std::get_if<ObjectValue>(&value)) {
                if (m_Stack[top].next == object->members.size()) {
                    m_Stack.pop_back();
                    continue;
                }
                // The index advances before WriteSlot, because that call may push a frame and
                // reallocate m_Stack; a reference into the stack must not be used after it.
                const Member& member = object->members[m_Stack[top].next++];
                WriteSlot(member.value, member.type);
                continue;
            }
            const auto& array = std::get<ArrayValue>(value);
            std::size_t& next = m_Stack[top].next;
            if (next == array.elements.size()) {
                m_Stack.pop_back();
                continue;
            }
            if (array.elements[next] == NULL_NODE || m_Doc.IsNull(array.elements[next])) {
                std::size_t run = 0;
                while (next < array.elements.size() && m_Doc.IsNull(array.elements[next])) {
                    ++run;
                    ++next;
                }
                WriteNulls(run);
                continue;
            }
            const NodeId element = array.elements[next++];
            WriteSlot(element, array.elementType);
        }
    }

    // A count of 255 still fits the one-byte form; 256 would wrap to 0 there, so it takes the
    // four-byte form.
    void WriteNulls(std::size_t run) {
        if (run == 1) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (run < 256) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<std::uint8_t>(run));
        } else {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<std::int32_t>(run));
        }
    }

    // Picks the form of one value. The order of the cases matters: whatever is written in place
    // must be dealt with before the reference at the end.
    void WriteSlot(NodeId node, const TypeInfo& declared) {
        const Node& value = m_Doc.Get(node);
        if (!Fits(declared.binaryType, declared.primitiveType, value)) {
            throw std::invalid_argument(
                fmt::format("nrbf::Writer: value does not fit declared binary type {}", static_cast<int>(declared.binaryType)));
        }
        // The declared type already tells the reader what to expect, so the value goes out bare.
        if (declared.binaryType == BinaryType::Primitive) {
            Primitive(std::get<PrimitiveValue>(value));
            return;
        }
        if (std::holds_alternative<NullValue>(value)) {
            U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        }
        // A primitive in a slot not declared as one, such as an Object slot, needs its type in
        // front.
        if (const auto* primitive = std::get_if<PrimitiveValue>(&value)) {
            U8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            U8(static_cast<std::uint8_t>(TypeOf(*primitive)));
            Primitive(*primitive);
            return;
        }
        // A string's first use holds the text itself; later uses find m_Written set and fall
        // through to the reference.
        if (std::holds_alternative<StringValue>(value) && !m_Written[node]) {
            m_Ids[node] = NextId();
            WriteRecord(node, m_Ids[node]);
            return;
        }
        if (const auto* object = std::get_if<ObjectValue>(&value); object != nullptr && object->isValueType) {
            // Written anew in each slot that holds it, and m_Ids stays untouched, so nothing
            // refers back to it through MemberReference. The id is negated but still uses up a
            // number: if the counter stands at 5, this record gets -5 and the next id is 6.
            WriteRecord(node, -NextId());
            return;
        }
        // The id is given out before the record exists, so references may point forward. Queuing
        // only on the first reference keeps a shared or cyclic object to one record.
        if (m_Ids[node] == 0) {
            m_Ids[node] = NextId();
            m_Deferred.push_back(node);
        }
        U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        I32(m_Ids[node]);
    }

    const Document& m_Doc;
    std::vector<std::uint8_t> m_Out;
    std::vector<std::int32_t> m_Ids;
    std::vector<bool> m_Written;
    std::int32_t m_NextId = 1;
    std::unordered_map<std::string, std::int32_t> m_Libraries;
    std::unordered_multimap<std::string_view, std::pair<const ObjectValue*, std::int32_t>> m_Metadata;
    std::deque<NodeId> m_Deferred;
    std::vector<Frame> m_Stack;
};

} // namespace

// A new Emitter for each call starts ids, libraries and metadata afresh, so each stream stands on
// its own.
std::vector<std::uint8_t> Writer::Write(const Document& document) { return Emitter(document).Run(); }

} // namespace engine::nrbf
