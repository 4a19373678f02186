/*
 * Makes test input for the stream reader and expected output for the writer. StreamBuilder appends
 * to one byte vector, and its record helpers are built from U8, I32 and Str, so a chain of calls
 * spells the stream in order. Nothing is checked for consistency. FromHex turns recorded samples
 * into the same kind of vector.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbftest {

/// Builds binary-format streams byte by byte for tests; Size() marks offsets of interest.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    StreamBuilder& I32(std::int32_t value) {
        // Low byte first, so -2 becomes FE FF FF FF.
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    /// A string with its 7-bit length prefix.
    StreamBuilder& Str(std::string_view text) {
        // Counts bytes, not characters. Seven bits go out at a time, lowest first, with the high
        // bit set while more follow: 300 becomes AC 02.
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& End() { return U8(11); }
    /// BinaryObjectString record.
    StreamBuilder& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
    /// ArraySingleObject record header.
    StreamBuilder& ObjectArray(std::int32_t id, std::int32_t length) { return U8(16).I32(id).I32(length); }
    StreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    StreamBuilder& Reference(std::int32_t id) { return U8(9).I32(id); }

    [[nodiscard]] std::size_t Size() const { return bytes.size(); }

    // Copy this within the chain's own expression when the builder is a temporary.
    std::vector<std::uint8_t> bytes;
};

/// Bytes from a hex string ("0001ff..."); whitespace is skipped.
inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of a pair, or -1 when none is waiting. It survives skipped characters.
    int high = -1;
    for (const char c : hex) {
        int nibble = -1;
        if (c >= '0' && c <= '9') nibble = c - '0';
        if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
        if (nibble < 0) continue;
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
            high = -1;
        }
    }
    return bytes;
}

} // namespace nrbftest
