/*
 * Turns a read error into text: ErrorCodeName gives the code's name and Describe joins it with the
 * offset and the detail.
 */
#include "engine/nrbf/ReadError.h"

#include <fmt/format.h>

namespace engine::nrbf {

// Each name is a literal, so the returned view stays valid for the whole run. The switch has no
// default, which lets a compiler warn when a new code gets no name.
std::string_view ErrorCodeName(ErrorCode code) {
    switch (code) {
    case ErrorCode::Truncated: return "Truncated";
    case ErrorCode::FileTooLarge: return "FileTooLarge";
    case ErrorCode::DepthLimit: return "DepthLimit";
    case ErrorCode::RecordLimit: return "RecordLimit";
    case ErrorCode::ValueLimit: return "ValueLimit";
    case ErrorCode::ArrayTooLong: return "ArrayTooLong";
    case ErrorCode::StringTooLong: return "StringTooLong";
    case ErrorCode::TooManyMembers: return "TooManyMembers";
    case ErrorCode::DuplicateId: return "DuplicateId";
    case ErrorCode::InvalidId: return "InvalidId";
    case ErrorCode::UnresolvedReference: return "UnresolvedReference";
    case ErrorCode::WrongKind: return "WrongKind";
    case ErrorCode::Cycle: return "Cycle";
    case ErrorCode::NullRunTooLong: return "NullRunTooLong";
    case ErrorCode::InvalidUtf8: return "InvalidUtf8";
    case ErrorCode::OverlongLength: return "OverlongLength";
    case ErrorCode::UnknownRecord: return "UnknownRecord";
    case ErrorCode::UnknownType: return "UnknownType";
    case ErrorCode::UnsupportedRecord: return "UnsupportedRecord";
    case ErrorCode::UnsupportedArray: return "UnsupportedArray";
    case ErrorCode::UnexpectedRecord: return "UnexpectedRecord";
    case ErrorCode::InvalidHeader: return "InvalidHeader";
    case ErrorCode::InvalidValue: return "InvalidValue";
    case ErrorCode::UnknownLibrary: return "UnknownLibrary";
    case ErrorCode::UnknownMetadata: return "UnknownMetadata";
    }
    // Reached only by a value outside the enumerators, such as a cast from a stray number.
    return "Unknown";
}

// With code InvalidId, offset 9 and detail "object id 0" the text is "InvalidId at byte 9: object
// id 0".
std::string ReadError::Describe() const {
    return fmt::format("{} at byte {}: {}", ErrorCodeName(code), offset, detail);
}

} // namespace engine::nrbf
