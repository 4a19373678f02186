#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine::nrbf {

/// Primitive type codes of the binary format. Null and String only appear where the format
/// allows them (member type info); they never label a stored primitive value.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// A duration in 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

/// A point in time as stored: 62 bits of 100 ns ticks and 2 bits of kind (top bits).
struct DateTime {
    std::uint64_t raw = 0;
    [[nodiscard]] std::int64_t Ticks() const { return static_cast<std::int64_t>(raw & 0x3FFF'FFFF'FFFF'FFFFULL); }
    [[nodiscard]] int Kind() const { return static_cast<int>(raw >> 62); }
    bool operator==(const DateTime&) const = default;
};

/// A decimal number kept in its invariant text form ("-12.50"), as the format stores it.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

/// One primitive value; the alternative tells its type (Char holds a Unicode scalar value).
using PrimitiveValue = std::variant<bool, std::uint8_t, char32_t, Decimal, double, std::int16_t, std::int32_t,
                                    std::int64_t, std::int8_t, float, TimeSpan, DateTime, std::uint16_t,
                                    std::uint32_t, std::uint64_t>;

/// The type code of a stored value.
[[nodiscard]] inline PrimitiveType TypeOf(const PrimitiveValue& value) {
    constexpr PrimitiveType TYPES[] = {
        PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
        PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
        PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
        PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
    };
    return TYPES[value.index()];
}

/// True for the codes a stored primitive value may have (everything but Null and String).
[[nodiscard]] inline bool IsValueType(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64: return true;
    case PrimitiveType::Null:
    case PrimitiveType::String: return false;
    }
    return false;
}

/// Fixed encoded size in bytes, or 0 for the variable-length types (Char, Decimal).
[[nodiscard]] inline std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
    }
}

} // namespace engine::nrbf
