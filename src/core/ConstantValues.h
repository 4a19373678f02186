#pragma once

#include <array>
#include <string_view>
#include <type_traits>

namespace bulwark {

/// The string constants a constant class declares (its `VALUES`), in declaration order.
template <typename ConstantClass>
[[nodiscard]] constexpr const auto& GetConstantValues() noexcept {
    return ConstantClass::VALUES;
}

/// Every value of an enumeration, in declaration order, from the `EnumValues(E)` list declared
/// next to the enumeration (found by argument-dependent look-up).
template <typename E>
    requires std::is_enum_v<E>
[[nodiscard]] constexpr auto GetEnumValues() noexcept {
    return EnumValues(E{});
}

} // namespace bulwark
