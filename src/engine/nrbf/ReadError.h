#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

/// Why a stream was refused. Every code is reported with the byte offset where it was found.
enum class ErrorCode : std::uint8_t {
    Truncated,           ///< the stream ends before a field or before the message end
    FileTooLarge,        ///< the stream is longer than the size limit
    DepthLimit,          ///< inline objects nest deeper than the limit
    RecordLimit,         ///< more records than the limit
    ValueLimit,          ///< more member and element values in total than the limit
    ArrayTooLong,        ///< an array length above the limit
    StringTooLong,       ///< a string length above the limit
    TooManyMembers,      ///< a class declares more members than the limit
    DuplicateId,         ///< an object or library id defined twice
    InvalidId,           ///< an id of zero, or a reference to a non-positive id
    UnresolvedReference, ///< a reference (or the root id) to an object that never appears
    WrongKind,           ///< a value or reference that does not fit the declared type
    Cycle,               ///< references that form a cycle
    NullRunTooLong,      ///< a run of nulls longer than the array slots left
    InvalidUtf8,         ///< a string or char that is not valid UTF-8
    OverlongLength,      ///< a 7-bit length prefix longer than 5 bytes or above 2^31-1
    UnknownRecord,       ///< a record type code the format does not define
    UnknownType,         ///< a binary, primitive or array type code the format does not define
    UnsupportedRecord,   ///< records without member types, and remoting records
    UnsupportedArray,    ///< arrays of more than one dimension or with lower bounds
    UnexpectedRecord,    ///< a known record where it cannot stand
    InvalidHeader,       ///< a missing or malformed serialization header
    InvalidValue,        ///< a value outside its domain (a bool of 2, a bad decimal, a negative count)
    UnknownLibrary,      ///< a class refers to a library id that was not defined before
    UnknownMetadata,     ///< a class-with-id refers to metadata that was not defined before
};

/// Stable name of a code ("Truncated", ...), for logs and tools.
[[nodiscard]] std::string_view ErrorCodeName(ErrorCode code);

struct ReadError {
    ErrorCode code = ErrorCode::Truncated;
    std::size_t offset = 0; ///< byte offset into the stream
    std::string detail;

    /// "Truncated at byte 17: ..." for logs and tools.
    [[nodiscard]] std::string Describe() const;
};

} // namespace engine::nrbf
