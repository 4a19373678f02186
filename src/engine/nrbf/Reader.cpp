/*
 * Decodes a serialized object stream from a byte span into a Document, or into one error with its
 * offset. Run drives a Parser through the header, the records up to the message end and the final
 * checks. Bytes are consumed in order through m_Pos; object ids from the stream are mapped to
 * document nodes, and class definitions are kept so later instances can name them. Lengths and
 * counts are held against ReadLimits or the bytes left before space is set aside for them. A
 * refusal at any depth throws a Failure, which Run turns into the result's error.
 */
#include "engine/nrbf/Reader.h"

#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

// The reader is a loop over records with an explicit stack of objects whose members or elements
// are still being read, so nesting costs no native stack. Every object id gets a node as soon as
// it is defined or first referenced; a reference to an id not yet seen reserves the node, which
// the later definition fills. What references point at is checked once the message end is found.

namespace engine::nrbf {
namespace {

// Carries an error from any depth up to Run, which catches this type alone; a failed allocation or
// the length_error of Document::Add passes through to the caller.
struct Failure {
    ReadError error;
};

[[noreturn]] void Fail(ErrorCode code, std::size_t offset, std::string detail) {
    throw Failure{ReadError{code, offset, std::move(detail)}};
}

// One class definition, shared by each later ClassWithId record that names its id. memberNames and
// memberTypes run in parallel; library stays empty for a system class.
struct ClassMeta {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;
};

struct Expect {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;
};

Expect ExpectOf(const TypeInfo& type) { return {type.binaryType, type.primitiveType}; }

// State of one object id. node is set at once, by definition or first reference; while defined is
// false it is a null placeholder. firstReference is filled only when a reference came first, and
// Finish reports it.
struct IdEntry {
    NodeId node = NULL_NODE;
    bool defined = false;
    std::size_t firstReference = 0;
};

/// An object whose members (meta != nullptr) or elements are still to come.
struct Frame {
    NodeId container = NULL_NODE;
    // Owned by m_Metas; when null, the container is an array and element gives the type of its
    // slots.
    const ClassMeta* meta = nullptr;
    Expect element;
    std::uint32_t next = 0;
    std::uint32_t count = 0;
};

// A reference met before its target was defined. The target's kind is unknown at that point, so
// the expected type and the offset wait here for Finish.
struct ReferenceCheck {
    NodeId target = NULL_NODE;
    Expect expect;
    std::size_t offset = 0;
};

std::string_view KindName(const Node& node) {
    switch (node.index()) {
    case 0: return "null";
    case 1: return "primitive";
    case 2: return "string";
    case 3: return "object";
    default: return "array";
    }
}

// Accepts an optional minus, digits, and optionally a point with more digits. "-12.50" passes;
// "12." fails for want of digits after the point, ".5" for want of them before it, and "1e5"
// because the scan stops at the e, short of the end.
bool IsDecimalText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// Holds the state of one read. It serves a single Run, which moves m_Doc out, and keeps only a
// view of the bytes and a reference to the limits, so both must outlive it.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits) : m_Bytes(bytes), m_Limits(limits) {}

    // On failure the document and endOffset stay as the result was created, so no half-built graph
    // gets out. On success endOffset is the position just after the message end; bytes beyond it
    // are not examined.
    ReadResult Run() {
        ReadResult result;
        try {
            if (m_Bytes.size() > m_Limits.maxStreamSize) {
                Fail(ErrorCode::FileTooLarge, m_Limits.maxStreamSize,
                     fmt::format("stream of {} bytes, limit {}", m_Bytes.size(), m_Limits.maxStreamSize));
            }
            // Typical streams spend about a dozen bytes per node; more nodes simply grow the arena.
            m_Doc.Reserve(m_Bytes.size() / 12 + 1);
            m_NodeOffsets.reserve(m_Bytes.size() / 12 + 1);
            ReadHeader();
            ReadBody();
            Finish();
            result.endOffset = m_Pos;
            result.document = std::move(m_Doc);
        } catch (const Failure& failure) {
            result.error = failure.error;
        }
        return result;
    }

private:
    // ---- bytes -------------------------------------------------------------------------------

    [[nodiscard]] std::size_t Remaining() const { return m_Bytes.size() - m_Pos; }

    // m_Pos never passes the end, because each advance follows a Need for the same bytes; the
    // subtraction in Remaining therefore cannot wrap. Comparing with what is left also avoids
    // adding a huge count to m_Pos.
    void Need(std::size_t count, std::string_view what) const {
        if (Remaining() < count) {
            Fail(ErrorCode::Truncated, m_Pos, fmt::format("{} needs {} bytes, {} left", what, count, Remaining()));
        }
    }

    // Reads size bytes, at most 8, lowest first, whatever the byte order of the machine. 2C 01 00
    // 00 gives 0x2C + (0x01 << 8) = 44 + 256 = 300.
    std::uint64_t Unsigned(std::size_t size, std::string_view what) {
        Need(size, what);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(m_Bytes[m_Pos + i]) << (8 * i);
        }
        m_Pos += size;
        return value;
    }

    std::uint8_t U8(std::string_view what) { return static_cast<std::uint8_t>(Unsigned(1, what)); }
    std::int32_t I32(std::string_view what) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, what)));
    }

    // Reads a length in groups of 7 bits, lowest group first, then that many bytes of text. The
    // prefix AC 02 gives 0x2C | (2 << 7) = 300; a top bit of 1 means another byte follows.
    std::string String(std::string_view what) {
        const std::size_t prefixOffset = m_Pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t byte = U8(what);
            // Four bytes have supplied 28 bits, so the fifth may add 3 to stay within 2^31-1. A
            // set top bit also exceeds 0x07, so no sixth byte is ever read.
            if (i == 4 && byte > 0x07) {
                Fail(ErrorCode::OverlongLength, prefixOffset, fmt::format("length prefix of {} too long", what));
            }
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (length > m_Limits.maxStringLength) {
            Fail(ErrorCode::StringTooLong, prefixOffset,
                 fmt::format("{} of {} bytes, limit {}", what, length, m_Limits.maxStringLength));
        }
        Need(length, what);
        const std::size_t start = m_Pos;
        std::string text(reinterpret_cast<const char*>(m_Bytes.data() + start), length);
        m_Pos += length;
        const std::size_t bad = FindInvalidUtf8(text);
        if (bad != text.size()) {
            Fail(ErrorCode::InvalidUtf8, start + bad, fmt::format("{} is not valid UTF-8", what));
        }
        return text;
    }

    PrimitiveType PrimitiveCode(std::string_view what) {
        const std::size_t offset = m_Pos;
        const std::uint8_t code = U8(what);
        const auto type = static_cast<PrimitiveType>(code);
        if (code == 4 || code == 0 || code > 18 || !IsValueType(type)) {
            Fail(ErrorCode::UnknownType, offset, fmt::format("primitive type code {} for {}", code, what));
        }
        return type;
    }

    PrimitiveValue Primitive(PrimitiveType type) {
        const std::size_t offset = m_Pos;
        switch (type) {
        case PrimitiveType::Boolean: {
            const std::uint8_t byte = U8("Boolean");
            if (byte > 1) {
                Fail(ErrorCode::InvalidValue, offset, fmt::format("Boolean of {}", byte));
            }
            return byte == 1;
        }
        case PrimitiveType::Byte: return U8("Byte");
        case PrimitiveType::SByte: return static_cast<std::int8_t>(U8("SByte"));
        case PrimitiveType::Char: {
            Need(1, "Char");
            const std::size_t length = Utf8SequenceLength(m_Bytes[m_Pos]);
            if (length == 0) {
                Fail(ErrorCode::InvalidUtf8, offset, "Char is not valid UTF-8");
            }
            Need(length, "Char");
            char32_t value = 0;
            const std::string_view sequence(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), length);
            if (!DecodeUtf8(sequence, value)) {
                Fail(ErrorCode::InvalidUtf8, offset, "Char is not valid UTF-8");
            }
            m_Pos += length;
            return value;
        }
        case PrimitiveType::Decimal: {
            std::string text = String("Decimal");
            if (!IsDecimalText(text)) {
                Fail(ErrorCode::InvalidValue, offset, fmt::format("Decimal \"{}\"", text));
            }
            return Decimal{std::move(text)};
        }
        case PrimitiveType::Double: return std::bit_cast<double>(Unsigned(8, "Double"));
        case PrimitiveType::Single:
            return std::bit_cast<float>(static_cast<std::uint32_t>(Unsigned(4, "Single")));
        // The casts choose the alternative of PrimitiveValue, from which TypeOf later tells the
        // type. Returned uncast, these two bytes would be stored as a UInt64.
        case PrimitiveType::Int16: return static_cast<std::int16_t>(Unsigned(2, "Int16"));
        case PrimitiveType::Int32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, "Int32")));
        case PrimitiveType::Int64: return static_cast<std::int64_t>(Unsigned(8, "Int64"));
        case PrimitiveType::UInt16: return static_cast<std::uint16_t>(Unsigned(2, "UInt16"));
        case PrimitiveType::UInt32: return static_cast<std::uint32_t>(Unsigned(4, "UInt32"));
        case PrimitiveType::UInt64: return Unsigned(8, "UInt64");
        case PrimitiveType::TimeSpan: return TimeSpan{static_cast<std::int64_t>(Unsigned(8, "TimeSpan"))};
        case PrimitiveType::DateTime: return DateTime{Unsigned(8, "DateTime")};
        case PrimitiveType::Null:
        case PrimitiveType::String: break;
        }
        Fail(ErrorCode::UnknownType, offset, "not a value type");
    }

    // ---- bookkeeping -------------------------------------------------------------------------

    void CountRecord(std::size_t offset) {
        if (++m_Records > m_Limits.maxRecords) {
            Fail(ErrorCode::RecordLimit, offset, fmt::format("more than {} records", m_Limits.maxRecords));
        }
    }

    void CountValues(std::size_t count, std::size_t offset) {
        // Counted from declared lengths, before slots are made. A ClassWithId record of 9 bytes
        // can call up a class with many members, so stream size alone does not bound memory.
        m_Values += count;
        if (m_Values > m_Limits.maxValues) {
            Fail(ErrorCode::ValueLimit, offset, fmt::format("more than {} values", m_Limits.maxValues));
        }
    }

    NodeId NewNode(Node node, std::size_t offset) {
        const NodeId id = m_Doc.Add(std::move(node));
        m_NodeOffsets.resize(m_Doc.Size(), 0);
        m_NodeOffsets[id] = offset;
        return id;
    }

    // Gives the id its value. A new id gets a new node; an id that was only referenced has its
    // reserved node filled; an id already defined is refused. Negative ids pass here, though
    // Reference accepts none.
    NodeId Define(std::int32_t id, std::size_t offset, Node node) {
        if (id == 0) {
            Fail(ErrorCode::InvalidId, offset, "object id 0");
        }
        auto [it, inserted] = m_Ids.try_emplace(id);
        IdEntry& entry = it->second;
        if (!inserted) {
            if (entry.defined) {
                Fail(ErrorCode::DuplicateId, offset, fmt::format("object id {} defined twice", id));
            }
            // Filling the node in place completes the slots that already hold its id.
            m_Doc.Get(entry.node) = std::move(node);
            m_NodeOffsets[entry.node] = offset;
        } else {
            entry.node = NewNode(std::move(node), offset);
        }
        entry.defined = true;
        return entry.node;
    }

    // Returns the id's node, making a null placeholder on first sight. Later references get the
    // same node, so a shared object stays one node.
    NodeId Reference(std::int32_t id, std::size_t offset) {
        if (id <= 0) {
            Fail(ErrorCode::InvalidId, offset, fmt::format("reference to id {}", id));
        }
        auto [it, inserted] = m_Ids.try_emplace(id);
        if (inserted) {
            it->second.node = NewNode(NullValue{}, offset);
            it->second.firstReference = offset;
        }
        return it->second.node;
    }

    // Opens an object or array whose slots ReadBody will fill. The push may move the stack's
    // storage, so callers must index m_Stack again and not hold a Frame reference across it.
    void PushFrame(const Frame& frame, std::size_t offset) {
        if (m_Stack.size() >= m_Limits.maxDepth) {
            Fail(ErrorCode::DepthLimit, offset, fmt::format("objects nested deeper than {}", m_Limits.maxDepth));
        }
        m_Stack.push_back(frame);
    }

    void CheckLength(std::int32_t length, std::size_t offset) {
        // Must come first: cast to size_t, a negative length would turn into a huge one.
        if (length < 0) {
            Fail(ErrorCode::InvalidValue, offset, fmt::format("array length {}", length));
        }
        if (static_cast<std::size_t>(length) > m_Limits.maxArrayLength) {
            Fail(ErrorCode::ArrayTooLong, offset,
                 fmt::format("array of {} elements, limit {}", length, m_Limits.maxArrayLength));
        }
        CountValues(static_cast<std::size_t>(length), offset);
    }

    // ---- records -----------------------------------------------------------------------------

    void ReadHeader() {
        const std::uint8_t code = U8("header");
        if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(ErrorCode::InvalidHeader, 0, fmt::format("stream starts with record {}", code));
        }
        CountRecord(0);
        const std::size_t rootOffset = m_Pos;
        m_RootId = I32("root id");
        I32("header id");
        const std::size_t versionOffset = m_Pos;
        const std::int32_t major = I32("major version");
        const std::int32_t minor = I32("minor version");
        if (major != 1 || minor != 0) {
            Fail(ErrorCode::InvalidHeader, versionOffset, fmt::format("version {}.{}", major, minor));
        }
        if (m_RootId <= 0) {
            Fail(ErrorCode::InvalidId, rootOffset, fmt::format("root id {}", m_RootId));
        }
    }

    void ReadLibrary() {
        const std::size_t offset = m_Pos;
        const std::int32_t id = I32("library id");
        const std::size_t nameOffset = m_Pos;
        std::string name = String("library name");
        if (id == 0) {
            Fail(ErrorCode::InvalidId, offset, "library id 0");
        }
        // A class's library is its assembly; no writer emits a nameless one, and the value tree
        // keeps "no library" (system classes) as an empty name.
        if (name.empty()) {
            Fail(ErrorCode::InvalidValue, nameOffset, fmt::format("library id {} has an empty name", id));
        }
        if (!m_Libraries.try_emplace(id, std::move(name)).second) {
            Fail(ErrorCode::DuplicateId, offset, fmt::format("library id {} defined twice", id));
        }
    }

    const std::string& Library(std::size_t offset, std::int32_t id) const {
        const auto it = m_Libraries.find(id);
        if (it == m_Libraries.end()) {
            Fail(ErrorCode::UnknownLibrary, offset, fmt::format("library id {} not defined", id));
        }
        return it->second;
    }

    // Reads what the stream holds after a type code: one byte for primitives and primitive arrays,
    // a name for a system class, a name and a library id for a class, nothing for the rest.
    TypeInfo AdditionalInfo(BinaryType type) {
        switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return {type, PrimitiveCode("member type"), {}, {}};
        case BinaryType::SystemClass: return TypeInfo::SystemClass(String("class type name"));
        case BinaryType::Class: {
            std::string name = String("class type name");
            // Taken in its own statement because the order in which call arguments are evaluated
            // is unspecified, and I32 moves m_Pos.
            const std::size_t offset = m_Pos;
            return TypeInfo::Class(std::move(name), Library(offset, I32("library id")));
        }
        default: return {type, PrimitiveType::Null, {}, {}};
        }
    }

    BinaryType BinaryTypeCode() {
        const std::size_t offset = m_Pos;
        const std::uint8_t code = U8("binary type");
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail(ErrorCode::UnknownType, offset, fmt::format("binary type code {}", code));
        }
        return static_cast<BinaryType>(code);
    }

    // Reads an instance's record, but not its member values: the node starts with null members,
    // and the pushed frame lets ReadBody fill them. A ClassWithId record borrows an earlier
    // definition; the others bring one and store it under the object's id. inSlot tells an object
    // written inside another's slot from one at the top level.
    NodeId ReadClass(RecordType type, std::size_t recordOffset, bool inSlot) {
        const std::size_t idOffset = m_Pos;
        const std::int32_t id = I32("object id");
        const ClassMeta* meta = nullptr;
        if (type == RecordType::ClassWithId) {
            const std::size_t metaOffset = m_Pos;
            const std::int32_t metadataId = I32("metadata id");
            const auto it = m_Metas.find(metadataId);
            if (it == m_Metas.end()) {
                const bool isObject = m_Ids.contains(metadataId);
                Fail(isObject ? ErrorCode::WrongKind : ErrorCode::UnknownMetadata, metaOffset,
                     fmt::format("metadata id {} is not a class defined earlier", metadataId));
            }
            meta = it->second.get();
        } else {
            auto owned = std::make_unique<ClassMeta>();
            owned->name = String("class name");
            const std::size_t countOffset = m_Pos;
            const std::int32_t count = I32("member count");
            if (count < 0) {
                Fail(ErrorCode::InvalidValue, countOffset, fmt::format("member count {}", count));
            }
            if (static_cast<std::size_t>(count) > m_Limits.maxMembers) {
                Fail(ErrorCode::TooManyMembers, countOffset,
                     fmt::format("{} members, limit {}", count, m_Limits.maxMembers));
            }
            // A member costs at least a one-byte name and a type byte.
            Need(2 * static_cast<std::size_t>(count), "member names and types");
            owned->memberNames.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                owned->memberNames.push_back(String("member name"));
            }
            // The stream gives all names, then all type codes, then all additional info, so the
            // codes must wait. For an Int32 a and a String b: names a and b, codes 0 and 1, then
            // one byte for a and none for b.
            std::vector<BinaryType> binaryTypes;
            binaryTypes.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                binaryTypes.push_back(BinaryTypeCode());
            }
            owned->memberTypes.reserve(static_cast<std::size_t>(count));
            for (const BinaryType binaryType : binaryTypes) {
                owned->memberTypes.push_back(AdditionalInfo(binaryType));
            }
            if (type == RecordType::ClassWithMembersAndTypes) {
                const std::size_t offset = m_Pos;
                owned->library = Library(offset, I32("library id"));
            }
            // Checked before the store below, since replacing an entry would free a ClassMeta that
            // open frames may still point to. An id that was only referenced so far passes.
            if (id != 0 && m_Ids.contains(id) && m_Ids.at(id).defined) {
                Fail(ErrorCode::DuplicateId, idOffset, fmt::format("object id {} defined twice", id));
            }
            meta = owned.get();
            m_Metas[id] = std::move(owned);
        }
        CountValues(meta->memberNames.size(), recordOffset);
        ObjectValue object;
        object.typeName = meta->name;
        object.libraryName = meta->library;
        object.isValueType = inSlot;
        object.members.reserve(meta->memberNames.size());
        for (std::size_t i = 0; i < meta->memberNames.size(); ++i) {
            object.members.push_back(Member{meta->memberNames[i], meta->memberTypes[i], NULL_NODE});
        }
        // Defined before its members are read, so a member may refer back to this id; FindCycles
        // later refuses such a loop.
        const NodeId node = Define(id, idOffset, Node{std::move(object)});
        if (!meta->memberNames.empty()) {
            PushFrame(Frame{node, meta, {}, 0, static_cast<std::uint32_t>(meta->memberNames.size())}, recordOffset);
        }
        return node;
    }

    // Primitive arrays are read whole here. Other arrays get an empty node and a frame, and their
    // elements arrive through ReadBody one slot or null run at a time.
    NodeId ReadArray(RecordType type, std::size_t recordOffset) {
        const std::size_t idOffset = m_Pos;
        const std::int32_t id = I32("object id");
        std::int32_t length = 0;
        std::size_t lengthOffset = 0;
        TypeInfo elementType;
        if (type == RecordType::BinaryArray) {
            const std::size_t shapeOffset = m_Pos;
            const std::uint8_t shape = U8("array type");
            if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
                Fail(ErrorCode::UnknownType, shapeOffset, fmt::format("array type code {}", shape));
            }
            const std::int32_t rank = I32("array rank");
            const auto arrayType = static_cast<BinaryArrayType>(shape);
            // A jagged array is still one row whose elements are arrays, so it passes with rank 1.
            if ((arrayType != BinaryArrayType::Single && arrayType != BinaryArrayType::Jagged) || rank != 1) {
                Fail(ErrorCode::UnsupportedArray, shapeOffset,
                     fmt::format("array type {} of rank {}; only single-dimension arrays", shape, rank));
            }
            lengthOffset = m_Pos;
            length = I32("array length");
            elementType = AdditionalInfo(BinaryTypeCode());
        } else {
            lengthOffset = m_Pos;
            length = I32("array length");
            if (type == RecordType::ArraySinglePrimitive) {
                elementType = TypeInfo::Primitive(PrimitiveCode("array element type"));
            } else if (type == RecordType::ArraySingleObject) {
                elementType = TypeInfo::Object();
            } else {
                elementType = TypeInfo::String();
            }
        }
        CheckLength(length, lengthOffset);
        const auto count = static_cast<std::size_t>(length);
        ArrayValue array;
        array.elementType = elementType;
        if (array.IsPrimitive()) {
            const std::size_t size = FixedSize(elementType.primitiveType);
            // Variable-length values take at least a byte each.
            Need(count * std::max<std::size_t>(size, 1), "array elements");
            array.primitives.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                array.primitives.push_back(Primitive(elementType.primitiveType));
            }
            return Define(id, idOffset, Node{std::move(array)});
        }
        // A run of nulls fills many slots from a few bytes, so the length may rightly exceed the
        // bytes left. A claimed million elements with 50 bytes left reserves 50; the vector grows
        // if nulls need more.
        array.elements.reserve(std::min(count, Remaining()));
        const NodeId node = Define(id, idOffset, Node{std::move(array)});
        if (count > 0) {
            PushFrame(Frame{node, nullptr, ExpectOf(elementType), 0, static_cast<std::uint32_t>(count)}, recordOffset);
        }
        return node;
    }

    NodeId ReadString() {
        const std::size_t idOffset = m_Pos;
        const std::int32_t id = I32("object id");
        return Define(id, idOffset, Node{StringValue{String("string")}});
    }

    /// Reads the code of the next record, taking any library records before it.
    RecordType NextRecord(std::size_t& offset) {
        for (;;) {
            offset = m_Pos;
            const std::uint8_t code = U8("record type");
            CountRecord(offset);
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            if (code == 2 || code == 3) {
                Fail(ErrorCode::UnsupportedRecord, offset,
                     fmt::format("record {} carries no member types and cannot be read", code));
            }
            if (code == 21 || code == 22) {
                Fail(ErrorCode::UnsupportedRecord, offset, fmt::format("remoting record {}", code));
            }
            // Comes after the tests for 21 and 22, which would otherwise be reported as unknown.
            // Codes up to 17 pass even if the caller has no use for them; its default case refuses
            // them.
            if (code > 17) {
                Fail(ErrorCode::UnknownRecord, offset, fmt::format("record type code {}", code));
            }
            return static_cast<RecordType>(code);
        }
    }

    void ReadBody() {
        // Each pass does one thing: with an empty stack it takes a top-level record, otherwise it
        // fills the next slot, or slots, of the top frame or closes that frame. MessageEnd is
        // accepted only with the stack empty, so each object is complete when Finish runs.
        for (;;) {
            if (m_Stack.empty()) {
                std::size_t offset = 0;
                const RecordType type = NextRecord(offset);
                switch (type) {
                case RecordType::MessageEnd: return;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: (void)ReadClass(type, offset, false); break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: (void)ReadArray(type, offset); break;
                case RecordType::BinaryObjectString: (void)ReadString(); break;
                default:
                    Fail(ErrorCode::UnexpectedRecord, offset,
                         fmt::format("record {} outside of an object", static_cast<int>(type)));
                }
                continue;
            }
            const std::size_t top = m_Stack.size() - 1;
            Frame& frame = m_Stack[top];
            // A full frame is closed on the pass after its last slot, once frames above it are
            // gone. An object in the last slot thus still has its parent below it and counts
            // towards the depth limit.
            if (frame.next == frame.count) {
                m_Stack.pop_back();
                continue;
            }
            const Expect expect = frame.meta != nullptr ? ExpectOf(frame.meta->memberTypes[frame.next]) : frame.element;
            if (expect.binaryType == BinaryType::Primitive) {
                // Only class members are typed primitive here: primitive arrays were read whole.
                const std::size_t offset = m_Pos;
                const NodeId value = NewNode(Node{Primitive(expect.primitiveType)}, offset);
                Assign(m_Stack[top], value);
                continue;
            }
            ReadSlot(top, expect);
        }
    }

    void Assign(Frame& frame, NodeId value) {
        // Object members exist already and are set by index, while array elements are appended.
        // The container is looked up by id each time because adding nodes may move them in memory.
        if (frame.meta != nullptr) {
            std::get<ObjectValue>(m_Doc.Get(frame.container)).members[frame.next].value = value;
        } else {
            std::get<ArrayValue>(m_Doc.Get(frame.container)).elements.push_back(value);
        }
        ++frame.next;
    }

    void CheckKind(const Expect& expect, NodeId value, std::size_t offset) const {
        // The value must be defined, as a null placeholder would pass for any slot but a primitive
        // one. Primitive slots are refused outright: ReadBody fills them without coming here.
        // Class names are not compared.
        const Node& node = m_Doc.Get(value);
        if (expect.binaryType == BinaryType::Primitive || !Fits(expect.binaryType, expect.primitiveType, node)) {
            Fail(ErrorCode::WrongKind, offset,
                 fmt::format("{} where binary type {} is declared", KindName(node), static_cast<int>(expect.binaryType)));
        }
    }

    // Fills the next slot of the frame at index top from one record, or several slots from a null
    // run. The index stays right when ReadClass or ReadArray pushes a frame on top, where a
    // reference might not.
    void ReadSlot(std::size_t top, const Expect& expect) {
        std::size_t offset = 0;
        const RecordType type = NextRecord(offset);
        switch (type) {
        case RecordType::ObjectNull: Assign(m_Stack[top], NULL_NODE); return;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            Frame& frame = m_Stack[top];
            const std::size_t countOffset = m_Pos;
            const std::int64_t count = type == RecordType::ObjectNullMultiple256 ? U8("null count") : I32("null count");
            if (frame.meta != nullptr) {
                Fail(ErrorCode::UnexpectedRecord, offset, "null run among class members");
            }
            if (count <= 0) {
                Fail(ErrorCode::InvalidValue, countOffset, fmt::format("null run of {}", count));
            }
            if (count > static_cast<std::int64_t>(frame.count - frame.next)) {
                Fail(ErrorCode::NullRunTooLong, countOffset,
                     fmt::format("null run of {} with {} slots left", count, frame.count - frame.next));
            }
            auto& elements = std::get<ArrayValue>(m_Doc.Get(frame.container)).elements;
            elements.insert(elements.end(), static_cast<std::size_t>(count), NULL_NODE);
            frame.next += static_cast<std::uint32_t>(count);
            return;
        }
        case RecordType::MemberReference: {
            const std::size_t idOffset = m_Pos;
            const std::int32_t id = I32("reference id");
            const NodeId target = Reference(id, idOffset);
            // A target not yet defined is a null placeholder that would wrongly pass, so its check
            // waits for Finish.
            if (m_Ids.at(id).defined) {
                CheckKind(expect, target, idOffset);
            } else {
                m_Checks.push_back(ReferenceCheck{target, expect, idOffset});
            }
            Assign(m_Stack[top], target);
            return;
        }
        case RecordType::MemberPrimitiveTyped: {
            const PrimitiveType primitive = PrimitiveCode("boxed primitive type");
            const NodeId value = NewNode(Node{Primitive(primitive)}, offset);
            CheckKind(expect, value, offset);
            Assign(m_Stack[top], value);
            return;
        }
        case RecordType::BinaryObjectString: {
            const NodeId value = ReadString();
            CheckKind(expect, value, offset);
            Assign(m_Stack[top], value);
            return;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            // The class pushes its own frame; the slot in the frame below is filled first.
            const NodeId value = ReadClass(type, offset, true);
            CheckKind(expect, value, offset);
            Assign(m_Stack[top], value);
            return;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const NodeId value = ReadArray(type, offset);
            CheckKind(expect, value, offset);
            Assign(m_Stack[top], value);
            return;
        }
        case RecordType::MessageEnd:
            Fail(ErrorCode::UnexpectedRecord, offset, "message end before the object was complete");
        default:
            Fail(ErrorCode::UnexpectedRecord, offset,
                 fmt::format("record {} in a member or element slot", static_cast<int>(type)));
        }
    }

    void Finish() {
        // Unresolved references: report the earliest one, so the result does not depend on hashing.
        std::size_t earliest = std::numeric_limits<std::size_t>::max();
        std::int32_t earliestId = 0;
        for (const auto& [id, entry] : m_Ids) {
            if (!entry.defined && entry.firstReference < earliest) {
                earliest = entry.firstReference;
                earliestId = id;
            }
        }
        // 0 can mean none, because Reference accepts only positive ids and so no undefined entry
        // has id 0.
        if (earliestId != 0) {
            Fail(ErrorCode::UnresolvedReference, earliest, fmt::format("object id {} never defined", earliestId));
        }
        const auto root = m_Ids.find(m_RootId);
        if (root == m_Ids.end()) {
            Fail(ErrorCode::UnresolvedReference, 1, fmt::format("root id {} never defined", m_RootId));
        }
        // Runs only when each referenced id is defined, so the targets now hold their real values;
        // stream order makes the first mismatch the one reported.
        for (const ReferenceCheck& check : m_Checks) {
            CheckKind(check.expect, check.target, check.offset);
        }
        FindCycles();
        m_Doc.SetRoot(root->second.node);
    }

    // Depth-first walk over the slots with its own stack, so long chains use no native stack. Each
    // node serves as a start unless already visited, which covers parts the root does not reach,
    // and is entered once.
    void FindCycles() const {
        // WHITE is not visited yet, GREY is on the current path, BLACK is finished with all it
        // refers to.
        enum : std::uint8_t { WHITE, GREY, BLACK };
        std::vector<std::uint8_t> colour(m_Doc.Size(), WHITE);
        struct Visit {
            NodeId node;
            std::size_t next;
        };
        std::vector<Visit> stack;
        for (NodeId start = 0; start < m_Doc.Size(); ++start) {
            if (colour[start] != WHITE) {
                continue;
            }
            colour[start] = GREY;
            stack.push_back({start, 0});
            while (!stack.empty()) {
                Visit& visit = stack.back();
                const Node& value = m_Doc.Get(visit.node);
                NodeId child = NULL_NODE;
                bool more = false;
                if (const auto* object = std::get_if<ObjectValue>(&value); object && visit.next < object->members.size()) {
                    child = object->members[visit.next++].value;
                    more = true;
                } else if (const auto* array = std::get_if<ArrayValue>(&value); array && visit.next < array->elements.size()) {
                    child = array->elements[visit.next++];
                    more = true;
                }
                // Nulls, strings, primitives and primitive arrays have no slots and finish at
                // once, as does a container whose slots are all walked.
                if (!more) {
                    colour[visit.node] = BLACK;
                    stack.pop_back();
                    continue;
                }
                // A GREY child lies on the path that led here: from A to B and back to A, A is
                // still GREY when B is walked, and the error gives B's offset. A BLACK child is
                // merely shared and is passed over.
                if (colour[child] == GREY) {
                    Fail(ErrorCode::Cycle, m_NodeOffsets[visit.node], "objects refer to each other in a cycle");
                }
                if (colour[child] == WHITE) {
                    colour[child] = GREY;
                    stack.push_back({child, 0});
                }
            }
        }
    }

    std::span<const std::uint8_t> m_Bytes;
    const ReadLimits& m_Limits;
    std::size_t m_Pos = 0;
    std::size_t m_Records = 0;
    std::size_t m_Values = 0;
    std::int32_t m_RootId = 0;
    Document m_Doc;
    std::vector<std::size_t> m_NodeOffsets = std::vector<std::size_t>(1, 0);
    std::unordered_map<std::int32_t, IdEntry> m_Ids;
    // Entries are never replaced or removed while parsing, so the pointers held by frames stay
    // valid.
    std::unordered_map<std::int32_t, std::unique_ptr<ClassMeta>> m_Metas;
    std::unordered_map<std::int32_t, std::string> m_Libraries;
    std::vector<Frame> m_Stack;
    std::vector<ReferenceCheck> m_Checks;
};

} // namespace

// A new Parser for each call, so nothing carries over between reads; text is copied into the
// result, which does not point into bytes.
ReadResult Reader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Parser(bytes, limits).Run();
}

} // namespace engine::nrbf
