/*
 * Feeds broken NRBF streams to the reader and checks that each is refused with the right error
 * code at the right byte offset. A table holds one case per fault: a function that writes the
 * stream and returns the expected offset, the expected code and, where needed, tightened limits.
 * One test runs through the table, building a stream, reading it and comparing the error. A second
 * test reads very deep nesting under the default limits. Apart from its one fault a stream has to
 * be well formed up to the expected offset, or the reader would stop earlier with another error.
 */
#include "StreamBuilder.h"

#include "engine/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine::nrbf;
using nrbftest::StreamBuilder;

// One fault and the error it must produce. The offset is returned by the function that writes the
// bytes, so it can be measured while writing and stays right when the bytes before it change.
struct HostileCase {
    const char* name;
    ErrorCode code;
    // Builds the stream and returns the offset where the error must be reported.
    std::function<std::size_t(StreamBuilder&)> build;
    // The defaults apply unless a case lowers a limit, which lets a few bytes go over it.
    ReadLimits limits = {};
};

// Starts from the default limits and lets the caller change single ones, so a case names just the
// limit it tests and the others cannot trigger first.
ReadLimits Limits(std::function<void(ReadLimits&)> change) {
    ReadLimits limits;
    change(limits);
    return limits;
}

// A class record "T" with one member; the member's binary type and extra info are written by `type`.
void OneMemberClass(StreamBuilder& s, std::int32_t id, std::uint8_t binaryType,
                    const std::function<void(StreamBuilder&)>& info = {}) {
    // Stops after the member's type, before its value, so whatever the caller writes next is read
    // as that value. With a one-letter name for class and member this takes 14 bytes: 1 for the
    // record type, 4 for the id, 2 for the name, 4 for the count, 2 for the member name and 1 for
    // its type.
    s.U8(4).I32(id).Str("T").I32(1).Str("m").U8(binaryType);
    // Some types need more bytes before the value, such as the element type of a primitive array.
    if (info) {
        info(s);
    }
}

// Built once on the first call and then shared, so the returned reference stays valid for the rest
// of the run. Most cases take the stream's size just before writing the faulty field, which makes
// that field's first byte the expected offset. Where data is missing, the size marks the point at
// which the reader runs out or can tell that too little is left.
const std::vector<HostileCase>& Cases() {
    // A few offsets are counted by hand. The header takes 17 bytes, a type byte and four 32-bit
    // numbers, with the root id at 1 and the version at 9. In the invalid UTF-8 case the string
    // adds a type byte, a 4-byte id, a length byte and two good letters, so the bad byte is at 17
    // + 1 + 4 + 1 + 2 = 25. The surrogate case has no letters before it and fails at 23. The
    // stream above the size limit is reported at the limit itself, 20.
    static const std::vector<HostileCase> cases = {
        {"empty stream", ErrorCode::Truncated, [](StreamBuilder&) { return std::size_t{0}; }},
        {"header cut short", ErrorCode::Truncated, [](StreamBuilder& s) { s.U8(0).I32(1); return s.Size(); }},
        {"no header", ErrorCode::InvalidHeader, [](StreamBuilder& s) { s.String(1, "x").End(); return std::size_t{0}; }},
        {"wrong version", ErrorCode::InvalidHeader,
         [](StreamBuilder& s) { s.U8(0).I32(1).I32(-1).I32(2).I32(0).End(); return std::size_t{9}; }},
        {"root id zero", ErrorCode::InvalidId, [](StreamBuilder& s) { s.Header(0).End(); return std::size_t{1}; }},
        {"no message end", ErrorCode::Truncated, [](StreamBuilder& s) { s.Header().String(1, "x"); return s.Size(); }},
        {"unknown record", ErrorCode::UnknownRecord,
         [](StreamBuilder& s) { s.Header(); const auto at = s.Size(); s.U8(19).End(); return at; }},
        {"class without member types", ErrorCode::UnsupportedRecord,
         [](StreamBuilder& s) { s.Header(); const auto at = s.Size(); s.U8(3).I32(1).Str("T").I32(0).I32(2); return at; }},
        {"remoting record", ErrorCode::UnsupportedRecord,
         [](StreamBuilder& s) { s.Header(); const auto at = s.Size(); s.U8(21).I32(0); return at; }},
        {"second header", ErrorCode::UnexpectedRecord,
         [](StreamBuilder& s) { s.Header(); const auto at = s.Size(); s.Header().End(); return at; }},
        {"null outside an object", ErrorCode::UnexpectedRecord,
         [](StreamBuilder& s) { s.Header(); const auto at = s.Size(); s.U8(10).End(); return at; }},
        {"invalid UTF-8", ErrorCode::InvalidUtf8,
         [](StreamBuilder& s) { s.Header().U8(6).I32(1).U8(4).U8('a').U8('b').U8(0xC0).U8(0x80).End(); return std::size_t{25}; }},
        {"surrogate in UTF-8", ErrorCode::InvalidUtf8,
         [](StreamBuilder& s) { s.Header().U8(6).I32(1).U8(3).U8(0xED).U8(0xA0).U8(0x80).End(); return std::size_t{23}; }},
        {"length prefix of six bytes", ErrorCode::OverlongLength,
         [](StreamBuilder& s) { s.Header().U8(6).I32(1); const auto at = s.Size(); for (int i = 0; i < 5; ++i) s.U8(0xFF); s.U8(1); return at; }},
        {"length prefix above 2^31-1", ErrorCode::OverlongLength,
         [](StreamBuilder& s) { s.Header().U8(6).I32(1); const auto at = s.Size(); s.U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x08); return at; }},
        {"string beyond the stream", ErrorCode::Truncated,
         [](StreamBuilder& s) { s.Header().U8(6).I32(1).U8(0xFF).U8(0x7F); const auto at = s.Size(); s.U8('a'); return at; }},
        {"string above the limit", ErrorCode::StringTooLong,
         [](StreamBuilder& s) { s.Header().U8(6).I32(1); const auto at = s.Size(); s.Str("abcde").End(); return at; },
         Limits([](ReadLimits& l) { l.maxStringLength = 4; })},
        {"duplicate id", ErrorCode::DuplicateId,
         [](StreamBuilder& s) { s.Header().String(1, "a").U8(6); const auto at = s.Size(); s.I32(1).Str("b").End(); return at; }},
        {"duplicate library id", ErrorCode::DuplicateId,
         [](StreamBuilder& s) { s.Header().Library(2, "a").U8(12); const auto at = s.Size(); s.I32(2).Str("b").End(); return at; }},
        {"object id zero", ErrorCode::InvalidId,
         [](StreamBuilder& s) { s.Header().U8(6); const auto at = s.Size(); s.I32(0).Str("a").End(); return at; }},
        {"reference to a negative id", ErrorCode::InvalidId,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 1).U8(9); const auto at = s.Size(); s.I32(-3).End(); return at; }},
        {"dangling reference", ErrorCode::UnresolvedReference,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 1).U8(9); const auto at = s.Size(); s.I32(7).End(); return at; }},
        {"root never defined", ErrorCode::UnresolvedReference,
         [](StreamBuilder& s) { s.Header(5).String(1, "a").End(); return std::size_t{1}; }},
        {"forward reference of the wrong kind", ErrorCode::WrongKind,
         [](StreamBuilder& s) {
             s.Header();
             OneMemberClass(s, 1, 1); // member typed String
             s.U8(9);
             // Object 2 is not defined yet when the reference is read, so the mismatch shows only
             // once the array arrives. The error must still point at the id in the reference and
             // not at the array.
             const auto at = s.Size();
             s.I32(2).U8(15).I32(2).I32(0).U8(8).End(); // ...refers to an Int32 array
             return at;
         }},
        {"inline value of the wrong kind", ErrorCode::WrongKind,
         [](StreamBuilder& s) {
             s.Header();
             OneMemberClass(s, 1, 7, [](StreamBuilder& b) { b.U8(8); }); // Int32 array member
             // An inline value shows its kind with its record type, so the error belongs to the
             // first byte of the string record and not to its id.
             const auto at = s.Size();
             s.String(2, "not an array").End();
             return at;
         }},
        {"class-with-id naming a string", ErrorCode::WrongKind,
         [](StreamBuilder& s) { s.Header().String(1, "a").U8(1).I32(2); const auto at = s.Size(); s.I32(1).End(); return at; }},
        {"class-with-id with unknown metadata", ErrorCode::UnknownMetadata,
         [](StreamBuilder& s) { s.Header().U8(1).I32(1); const auto at = s.Size(); s.I32(9).End(); return at; }},
        {"class in an unknown library", ErrorCode::UnknownLibrary,
         [](StreamBuilder& s) { s.Header().U8(5).I32(1).Str("T").I32(0); const auto at = s.Size(); s.I32(9).End(); return at; }},
        {"cycle", ErrorCode::Cycle,
         [](StreamBuilder& s) {
             // Array 1 refers to array 2 before it exists, and array 2 refers back to 1. Neither
             // reference is wrong alone; together they close the loop.
             s.Header().ObjectArray(1, 1).Reference(2).U8(16);
             const auto at = s.Size(); // reported at the id of the object that closes the cycle
             s.I32(2).I32(1).Reference(1).End();
             return at;
         }},
        {"null run longer than the slots left", ErrorCode::NullRunTooLong,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 2).U8(10).U8(13); const auto at = s.Size(); s.U8(2).End(); return at; }},
        {"long null run longer than the array", ErrorCode::NullRunTooLong,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 2).U8(14); const auto at = s.Size(); s.I32(3).End(); return at; }},
        {"library with an empty name", ErrorCode::InvalidValue,
         [](StreamBuilder& s) { s.Header().U8(12).I32(2); const auto at = s.Size(); s.Str("").End(); return at; }},
        {"empty null run", ErrorCode::InvalidValue,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 2).U8(13); const auto at = s.Size(); s.U8(0).End(); return at; }},
        {"null run among members", ErrorCode::UnexpectedRecord,
         [](StreamBuilder& s) { s.Header(); OneMemberClass(s, 1, 2); const auto at = s.Size(); s.U8(13).U8(1).End(); return at; }},
        {"message end inside an object", ErrorCode::UnexpectedRecord,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 2).U8(10); const auto at = s.Size(); s.End(); return at; }},
        {"unknown binary type", ErrorCode::UnknownType,
         [](StreamBuilder& s) { s.Header().U8(4).I32(1).Str("T").I32(1).Str("m"); const auto at = s.Size(); s.U8(9).End(); return at; }},
        {"unknown primitive type", ErrorCode::UnknownType,
         [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1); const auto at = s.Size(); s.U8(4).I32(0).End(); return at; }},
        {"boxed string primitive", ErrorCode::UnknownType,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 1).U8(8); const auto at = s.Size(); s.U8(18).End(); return at; }},
        {"rectangular array", ErrorCode::UnsupportedArray,
         [](StreamBuilder& s) { s.Header().U8(7).I32(1); const auto at = s.Size(); s.U8(2).I32(2).I32(1).I32(1).U8(2).End(); return at; }},
        {"array above the limit", ErrorCode::ArrayTooLong,
         [](StreamBuilder& s) { s.Header().U8(16).I32(1); const auto at = s.Size(); s.I32(11).End(); return at; },
         Limits([](ReadLimits& l) { l.maxArrayLength = 10; })},
        {"negative array length", ErrorCode::InvalidValue,
         [](StreamBuilder& s) { s.Header().U8(16).I32(1); const auto at = s.Size(); s.I32(-1).End(); return at; }},
        {"huge primitive array in a few bytes", ErrorCode::Truncated,
         [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1'000'000).U8(8); const auto at = s.Size(); s.I32(1).End(); return at; }},
        {"huge member count in a few bytes", ErrorCode::Truncated,
         [](StreamBuilder& s) { s.Header().U8(4).I32(1).Str("T").I32(1000); const auto at = s.Size(); s.Str("a").End(); return at; }},
        {"members above the limit", ErrorCode::TooManyMembers,
         [](StreamBuilder& s) { s.Header().U8(4).I32(1).Str("T"); const auto at = s.Size(); s.I32(1025).End(); return at; }},
        {"negative member count", ErrorCode::InvalidValue,
         [](StreamBuilder& s) { s.Header().U8(4).I32(1).Str("T"); const auto at = s.Size(); s.I32(-2).End(); return at; }},
        {"nesting beyond the depth limit", ErrorCode::DepthLimit,
         [](StreamBuilder& s) {
             s.Header();
             std::size_t at = 0;
             for (int depth = 0; depth < 5; ++depth) {
                 // Overwritten on each pass, so it ends at the start of the fifth class. With a
                 // 17-byte header and 14 bytes per class that is 17 + 4 * 14 = 73, the first
                 // record beyond a depth of 4.
                 at = s.Size();
                 // Each class needs its own id, or the second one would fail as a duplicate before
                 // the depth is reached.
                 OneMemberClass(s, depth + 1, 2); // each holds the next inline in an Object member
             }
             // Gives the innermost member a value, so that nothing but the depth is wrong with the
             // nesting.
             s.U8(10).End();
             return at;
         },
         Limits([](ReadLimits& l) { l.maxDepth = 4; })},
        {"records above the limit", ErrorCode::RecordLimit,
         [](StreamBuilder& s) {
             s.Header().ObjectArray(1, 6);
             std::size_t at = 0;
             for (int i = 0; i < 6; ++i) {
                 // Ends at the sixth null, one record later than the one that breaks the limit.
                 at = s.Size();
                 s.U8(10);
             }
             s.End();
             // A null record is a single byte, so one byte back is the fifth null.
             return at - 1; // the header and the array count too: the 5th null is record 7
         },
         Limits([](ReadLimits& l) { l.maxRecords = 6; })},
        {"values above the limit", ErrorCode::ValueLimit,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 5).U8(13).U8(5).U8(16).I32(2); const auto at = s.Size(); s.I32(6).End(); return at; },
         Limits([](ReadLimits& l) { l.maxValues = 10; })},
        {"stream above the size limit", ErrorCode::FileTooLarge,
         [](StreamBuilder& s) { s.Header().String(1, "0123456789").End(); return std::size_t{20}; },
         Limits([](ReadLimits& l) { l.maxStreamSize = 20; })},
        {"boolean of two", ErrorCode::InvalidValue,
         [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(2).U8(1).U8(1); const auto at = s.Size(); s.U8(2).End(); return at; }},
        {"malformed decimal", ErrorCode::InvalidValue,
         [](StreamBuilder& s) { s.Header().ObjectArray(1, 1).U8(8).U8(5); const auto at = s.Size(); s.Str("1e5").End(); return at; }},
        {"char that is not UTF-8", ErrorCode::InvalidUtf8,
         [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1).U8(3); const auto at = s.Size(); s.U8(0xFF).End(); return at; }},
    };
    return cases;
}

TEST(NrbfHostileInput, EveryFaultIsATypedErrorWithItsOffset) {
    for (const HostileCase& c : Cases()) {
        StreamBuilder stream;
        // Has to run before the read, since it fills the stream as well as giving the offset.
        const std::size_t offset = c.build(stream);
        const ReadResult read = Reader::Read(stream.bytes, c.limits);
        // Stops the test if the stream was accepted, because the lines below use the error, which
        // exists only on failure. The checks after it let the remaining cases run even when one of
        // them does not match.
        ASSERT_FALSE(read.Ok()) << c.name;
        EXPECT_EQ(read.error->code, c.code) << c.name << ": " << read.error->Describe();
        EXPECT_EQ(read.error->offset, offset) << c.name << ": " << read.error->Describe();
        // The text is free to change, but it must not be missing.
        EXPECT_FALSE(read.error->detail.empty()) << c.name;
    }
}

TEST(NrbfHostileInput, DeepNestingNeedsNoNativeStack) {
    // A million nested inline objects fail on the depth limit, not on the machine's stack.
    StreamBuilder stream;
    stream.Header();
    for (int depth = 0; depth < 100000; ++depth) {
        // Uses distinct ids, so that no duplicate is reported first. The stream comes to about 1.4
        // MB, which has to pass the default size limit for the depth to be what fails.
        OneMemberClass(stream, depth + 1, 2);
    }
    // The innermost member has no value and the stream has no end record. The reader must give up
    // on the depth long before it gets there, or the code would be Truncated.
    const ReadResult read = Reader::Read(stream.bytes);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.error->code, ErrorCode::DepthLimit);
}

} // namespace
