/*
 * Feeds byte streams to Reader::Read and checks the Document that comes back. The bytes come from
 * recorded hex samples, from StreamBuilder where a test needs an exact record layout, or from
 * Writer for the round trip. Each successful read is walked from doc.Root() through node ids, with
 * MemberOf finding a member by name and PrimitiveOf unpacking its value. Equal node ids mean the
 * same object in the graph, so several checks compare ids rather than contents. Ok() has to be
 * asserted before the document is walked, and a failed read is judged by its error code and
 * offset.
 */
#include "FormatterSamples.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine::nrbf;
using nrbftest::FromHex;
using nrbftest::StreamBuilder;

// Uses EXPECT because gtest's ASSERT macros only compile in functions that return void. The result
// is a reference to the member that Find located, not a copy, so doc must outlive its use.
const Member& MemberOf(const Document& doc, NodeId object, std::string_view name) {
    const ObjectValue* value = doc.AsObject(object);
    EXPECT_NE(value, nullptr);
    const Member* member = value->Find(name);
    EXPECT_NE(member, nullptr) << name;
    return *member;
}

// T is part of the check: std::get throws std::bad_variant_access when the variant holds another
// alternative, so asking for int16_t fails if the reader stored the number as int32_t.
template <typename T>
T PrimitiveOf(const Document& doc, NodeId object, std::string_view name) {
    const PrimitiveValue* value = doc.AsPrimitive(MemberOf(doc, object, name).value);
    EXPECT_NE(value, nullptr) << name;
    return std::get<T>(*value);
}

TEST(NrbfReader, RebuildsTheFormattersTree) {
    const ReadResult read = Reader::Read(FromHex(nrbftest::FORMATTER_CLASS_C));
    ASSERT_TRUE(read.Ok()) << read.error->Describe();
    const Document& doc = read.document;
    const ObjectValue* root = doc.AsObject(doc.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->typeName, "C");
    EXPECT_EQ(root->libraryName, nrbftest::LIBRARY_Q);
    ASSERT_EQ(root->members.size(), 6u);
    EXPECT_EQ(root->members[4].name, "cs");
    EXPECT_EQ(root->members[4].type, TypeInfo::Class("C[]", std::string(nrbftest::LIBRARY_Q)));
    // A null member is still present under its name; only its value node says that it is null.
    EXPECT_TRUE(doc.IsNull(MemberOf(doc, doc.Root(), "n").value));

    const ArrayValue* o = doc.AsArray(MemberOf(doc, doc.Root(), "o").value);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->elements.size(), 6u);
    EXPECT_EQ(std::get<std::int32_t>(*doc.AsPrimitive(o->elements[1])), 3);
    EXPECT_EQ(doc.AsString(o->elements[2])->text, "x");
    const ArrayValue* s = doc.AsArray(MemberOf(doc, doc.Root(), "s").value);
    ASSERT_EQ(s->elements.size(), 300u);
    // Checks both sides of the point where the nulls end: slot 298 is still null and slot 299
    // holds the string. Expanding a null run one slot too far or too short breaks one of the two.
    EXPECT_TRUE(doc.IsNull(s->elements[298]));
    EXPECT_EQ(s->elements[299], o->elements[2]) << "the shared string is one node";
    const ArrayValue* b = doc.AsArray(MemberOf(doc, doc.Root(), "b").value);
    // Arrays of a primitive type keep their values in primitives; the object and string arrays
    // above use elements, which hold node ids.
    EXPECT_EQ(b->primitives, (std::vector<PrimitiveValue>{true, false}));
    EXPECT_EQ(doc.AsArray(MemberOf(doc, doc.Root(), "e").value)->Size(), 0u);
}

TEST(NrbfReader, ReadsEveryPrimitiveTypeAndForwardReferences) {
    // pA refers to pB before pB's record appears.
    const ReadResult read = Reader::Read(FromHex(nrbftest::WRITER_PT_ARRAY));
    ASSERT_TRUE(read.Ok()) << read.error->Describe();
    const Document& doc = read.document;
    const ArrayValue* root = doc.AsArray(doc.Root());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->elements.size(), 3u);
    const NodeId pA = root->elements[0];
    const NodeId pB = root->elements[1];
    // The third slot repeats pA by reference, so it must yield the same node id and not an equal
    // copy.
    EXPECT_EQ(root->elements[2], pA);
    EXPECT_EQ(MemberOf(doc, pA, "next").value, pB);
    EXPECT_EQ(MemberOf(doc, pA, "name").value, MemberOf(doc, pB, "name").value);
    EXPECT_EQ(PrimitiveOf<std::int32_t>(doc, pB, "x"), 2);
    EXPECT_EQ(PrimitiveOf<double>(doc, pB, "d"), -0.5);
    // U+00E9 takes two bytes in UTF-8, so a reader that took one byte per character would fail
    // here and lose its place for the members after it.
    EXPECT_EQ(PrimitiveOf<char32_t>(doc, pB, "c"), U'\u00e9');
    // The decimal is kept as text, which preserves the scale: the trailing zero of -12.50 would be
    // lost in a double.
    EXPECT_EQ(PrimitiveOf<Decimal>(doc, pB, "m").text, "-12.50");
    EXPECT_EQ(PrimitiveOf<TimeSpan>(doc, pB, "t").ticks, 123456789);
    // The format packs kind and ticks into one 64-bit value, with the kind in the top two bits.
    // Both are checked so that neither leaks into the other.
    EXPECT_EQ(PrimitiveOf<DateTime>(doc, pB, "dt").Kind(), 1);
    EXPECT_EQ(PrimitiveOf<DateTime>(doc, pB, "dt").Ticks(), 638448912000000000);
    EXPECT_EQ(PrimitiveOf<std::int64_t>(doc, pB, "l"), INT64_MIN);
    EXPECT_EQ(PrimitiveOf<std::uint64_t>(doc, pB, "ul"), UINT64_MAX);
    EXPECT_EQ(PrimitiveOf<std::int16_t>(doc, pB, "s"), -2);
    EXPECT_EQ(PrimitiveOf<std::uint16_t>(doc, pB, "us"), 65535);
    // 200 and -100 each need the right signedness: read as the other 8-bit type they would come
    // out as -56 and 156.
    EXPECT_EQ(PrimitiveOf<std::uint8_t>(doc, pB, "b"), 200);
    EXPECT_EQ(PrimitiveOf<std::int8_t>(doc, pB, "sb"), -100);
    EXPECT_EQ(PrimitiveOf<std::uint32_t>(doc, pB, "ui"), 4000000000u);
    EXPECT_EQ(PrimitiveOf<float>(doc, pB, "f"), 3.25f);
    EXPECT_TRUE(PrimitiveOf<bool>(doc, pB, "z"));
}

TEST(NrbfReader, StopsAtMessageEndAndIgnoresWhatFollows) {
    std::vector<std::uint8_t> bytes = StreamBuilder{}.Header().String(1, "kept").End().bytes;
    // Taken before the extra bytes are appended, so it marks the position just past the end
    // record.
    const std::size_t end = bytes.size();
    // An older, longer stream left behind the end record.
    const std::vector<std::uint8_t> garbage = StreamBuilder{}.String(1, "stale").U8(0xFF).U8(0x42).bytes;
    bytes.insert(bytes.end(), garbage.begin(), garbage.end());
    const ReadResult read = Reader::Read(bytes);
    ASSERT_TRUE(read.Ok()) << read.error->Describe();
    // The trailing string reuses id 1, the root's id, so reading on would meet a second object
    // under that id.
    EXPECT_EQ(read.endOffset, end);
    EXPECT_EQ(read.document.AsString(read.document.Root())->text, "kept");
}

TEST(NrbfReader, AcceptsValueTypesWithNegativeIdsAndInlineArrays) {
    // The first element carries the layout of Pair under id -2. The second, id -4, gives only -2
    // as the source of its layout, so it can be read only if layouts are also remembered under
    // negative ids.
    const std::vector<std::uint8_t> bytes =
        StreamBuilder{}
            .Header()
            .ObjectArray(1, 2)
            .U8(4).I32(-2).Str("Pair").I32(1).Str("v").U8(7).U8(8) // inline struct, Int32 array member
            .U8(15).I32(3).I32(2).U8(8).I32(5).I32(-6)            // the array inline in the member slot
            .U8(1).I32(-4).I32(-2).U8(10)                         // class-with-id, null array member
            .End()
            .bytes;
    const ReadResult read = Reader::Read(bytes);
    ASSERT_TRUE(read.Ok()) << read.error->Describe();
    const Document& doc = read.document;
    const ArrayValue* root = doc.AsArray(doc.Root());
    const ObjectValue* first = doc.AsObject(root->elements[0]);
    ASSERT_NE(first, nullptr);
    // Nothing in the record besides the negative id marks Pair as a value type.
    EXPECT_TRUE(first->isValueType);
    EXPECT_EQ(doc.AsArray(first->members[0].value)->primitives, (std::vector<PrimitiveValue>{5, -6}));
    EXPECT_TRUE(doc.IsNull(doc.AsObject(root->elements[1])->members[0].value));
}

TEST(NrbfReader, EveryTruncationOfAValidStreamIsRefusedAsTruncated) {
    const std::vector<std::uint8_t> full = FromHex(nrbftest::WRITER_PT_ARRAY);
    // Stops one short of the full size, because the whole stream is valid. Length 0 covers empty
    // input.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const std::vector<std::uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const ReadResult read = Reader::Read(prefix);
        ASSERT_FALSE(read.Ok()) << length;
        EXPECT_EQ(read.error->code, ErrorCode::Truncated) << length << ": " << read.error->Describe();
        // Equality is allowed: a read that runs out exactly at the end reports the offset just
        // past the last byte.
        EXPECT_LE(read.error->offset, length);
    }
}

TEST(NrbfReader, RoundTripsSpecialFloatingPointValues) {
    Document doc;
    ArrayValue values{TypeInfo::Primitive(PrimitiveType::Double), {}, {}};
    // Covers both zeros, both infinities, a NaN, the smallest subnormal and the largest finite
    // double.
    for (const double d : std::initializer_list<double>{0.0, -0.0, HUGE_VAL, -HUGE_VAL, std::nan(""), 5e-324, 1.7976931348623157e308}) {
        values.primitives.emplace_back(d);
    }
    doc.SetRoot(doc.AddArray(values));
    const ReadResult read = Reader::Read(Writer::Write(doc));
    ASSERT_TRUE(read.Ok());
    const auto& back = read.document.AsArray(read.document.Root())->primitives;
    ASSERT_EQ(back.size(), values.primitives.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        // Compares bit patterns because == would reject the NaN, which never equals itself, and
        // would accept 0.0 in place of -0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(back[i])),
                  std::bit_cast<std::uint64_t>(std::get<double>(values.primitives[i])));
    }
}

} // namespace
