/*
 * Converts between UTF-8 bytes and Unicode scalar values and finds the first malformed sequence in
 * a text. The lead byte alone fixes a sequence's length; decoding then checks the continuation
 * bytes and the resulting value, and the text scan repeats both steps sequence by sequence.
 * Encoding refuses the same surrogates and out-of-range values.
 */
#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only encode values below 0x80, which fit in one byte, so two-byte leads
    // start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool DecodeUtf8(std::string_view sequence, char32_t& out) {
    if (sequence.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(sequence[0]);
    const std::size_t length = Utf8SequenceLength(lead);
    // Rejects truncated input and surplus bytes alike, which keeps the loop below in bounds.
    if (length == 0 || length != sequence.size()) {
        return false;
    }
    if (length == 1) {
        out = lead;
        return true;
    }
    // Keeps the lead's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F, so E2 82 AC starts
    // at 0x2, becomes 0x82, then 0x20AC.
    char32_t value = lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(sequence[i]);
        if ((byte & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // The lead-byte table already refuses 2-byte overlongs; catch the 3- and 4-byte ones,
    // surrogates and values beyond the Unicode range here.
    if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    out = value;
    return true;
}

std::size_t FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(lead);
        char32_t ignored = 0;
        if (length == 0 || i + length > text.size() || !DecodeUtf8(text.substr(i, length), ignored)) {
            // Gives the lead's offset even when a later byte is the bad one.
            return i;
        }
        i += length;
    }
    return text.size();
}

bool AppendUtf8(char32_t value, std::string& out) {
    // Tested before any append, so a refused value leaves `out` unchanged.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        // 0xE9 becomes 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
    return true;
}

} // namespace engine::nrbf
