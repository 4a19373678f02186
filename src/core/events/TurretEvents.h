#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class TurretEvents {
public:
    static constexpr std::string_view TURRET_PLACED    = "TURRET_PLACED";
    static constexpr std::string_view TURRET_PURCHASED = "TURRET_PURCHASED";
    static constexpr std::string_view TURRET_SOLD      = "TURRET_SOLD";
    static constexpr std::string_view TURRET_UPGRADED  = "TURRET_UPGRADED";
    static constexpr std::string_view TURRET_SELECTED  = "TURRET_SELECTED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 5> VALUES = {
        TURRET_PLACED,
        TURRET_PURCHASED,
        TURRET_SOLD,
        TURRET_UPGRADED,
        TURRET_SELECTED,
    };
};

} // namespace bulwark
