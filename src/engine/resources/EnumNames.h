#pragma once

#include <string_view>

namespace engine {

/// One enumerator and the name data files write it with.
template <typename E>
struct EnumEntry {
    std::string_view Name;
    E Value;
};

/// The names of an enumeration in data files. Specialise it next to the enumeration:
///
///     template <> struct engine::EnumNames<WeaponClass> {
///         static constexpr engine::EnumEntry<WeaponClass> Entries[] = {
///             {"RIFLE", WeaponClass::RIFLE}, {"SHOTGUN", WeaponClass::SHOTGUN}};
///     };
template <typename E>
struct EnumNames;

/// True for enumerations that have a name table.
template <typename E>
concept NamedEnum = requires { EnumNames<E>::Entries; };

/// The data-file name of `value`; empty when the table lacks it.
template <NamedEnum E>
[[nodiscard]] constexpr std::string_view EnumName(E value) noexcept {
    for (const auto& entry : EnumNames<E>::Entries) {
        if (entry.Value == value) {
            return entry.Name;
        }
    }
    return {};
}

} // namespace engine
