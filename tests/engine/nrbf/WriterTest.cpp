#include "FormatterSamples.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::nrbf;
using nrbftest::FromHex;

TEST(NrbfWriter, MatchesTheStandardFormatterByteForByte) {
    // Library first, class with member types, arrays as records in order of reference, a shared
    // string written once, null runs of 1, 3 and 299, an empty primitive array, a null member.
    EXPECT_EQ(Writer::Write(nrbftest::ClassCDocument()), FromHex(nrbftest::FORMATTER_CLASS_C));
}

TEST(NrbfWriter, ReusesMetadataAndStringsLikeTheFormatter) {
    // The second Pt is a class-with-id record; the shared name is a reference; the repeated pA is a
    // reference to the record already written.
    EXPECT_EQ(Writer::Write(nrbftest::PtArrayDocument()), FromHex(nrbftest::WRITER_PT_ARRAY));
}

TEST(NrbfWriter, WritesValueTypesInlineWithTheirOwnIds) {
    Document doc;
    ObjectValue pair;
    pair.typeName = "Pair";
    pair.isValueType = true;
    pair.members = {{"k", TypeInfo::Primitive(PrimitiveType::Int32), doc.AddPrimitive(std::int32_t{7})}};
    const NodeId first = doc.AddObject(pair);
    const NodeId second = doc.AddObject(pair);
    doc.SetRoot(doc.AddArray(ArrayValue{TypeInfo::SystemClass("Pair"), {first, second}, {}}));
    const std::vector<std::uint8_t> expected =
        nrbftest::StreamBuilder{}
            .Header()
            .U8(7).I32(1).U8(0).I32(1).I32(2).U8(3).Str("Pair")           // BinaryArray of system class Pair
            .U8(4).I32(-2).Str("Pair").I32(1).Str("k").U8(0).U8(8).I32(7) // inline value type, id -2
            .U8(1).I32(-3).I32(-2).I32(7)                                 // class-with-id reusing it
            .End()
            .bytes;
    EXPECT_EQ(Writer::Write(doc), expected);
}

TEST(NrbfWriter, RefusesMalformedDocuments) {
    Document wrongType;
    ObjectValue object;
    object.typeName = "T";
    object.members = {{"a", TypeInfo::Primitive(PrimitiveType::Int32), wrongType.AddString("not an int")}};
    wrongType.SetRoot(wrongType.AddObject(object));
    EXPECT_THROW((void)Writer::Write(wrongType), std::invalid_argument);

    Document badText;
    badText.SetRoot(badText.AddString(std::string("\xC0\x80", 2)));
    EXPECT_THROW((void)Writer::Write(badText), std::invalid_argument);

    Document primitiveRoot;
    primitiveRoot.SetRoot(primitiveRoot.AddPrimitive(std::int32_t{1}));
    EXPECT_THROW((void)Writer::Write(primitiveRoot), std::invalid_argument);
}

TEST(NrbfWriter, RoundTripsThroughTheReader) {
    for (const Document& doc : {nrbftest::ClassCDocument(), nrbftest::PtArrayDocument()}) {
        const std::vector<std::uint8_t> bytes = Writer::Write(doc);
        const ReadResult read = Reader::Read(bytes);
        ASSERT_TRUE(read.Ok()) << read.error->Describe();
        EXPECT_EQ(Writer::Write(read.document), bytes);
    }
}

} // namespace
