#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::nrbf {

/// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF). Returns the offset of
/// the first byte of the first invalid sequence, or `text.size()` when all of it is valid.
[[nodiscard]] std::size_t FindInvalidUtf8(std::string_view text);

/// Length in bytes of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot
/// start one.
[[nodiscard]] std::size_t Utf8SequenceLength(unsigned char lead);

/// Decodes one scalar value from a complete sequence; returns false when it is invalid.
[[nodiscard]] bool DecodeUtf8(std::string_view sequence, char32_t& out);

/// Appends the UTF-8 form of a scalar value; returns false for surrogates and values above U+10FFFF.
[[nodiscard]] bool AppendUtf8(char32_t value, std::string& out);

} // namespace engine::nrbf
