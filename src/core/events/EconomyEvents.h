#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class EconomyEvents {
public:
    static constexpr std::string_view MONEY_AMOUNT_CHANGED = "MONEY_AMOUNT_CHANGED";
    static constexpr std::string_view CLAIM_REWARD         = "CLAIM_REWARD";
    static constexpr std::string_view SET_MONEY            = "SET_MONEY";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 3> VALUES = {
        MONEY_AMOUNT_CHANGED,
        CLAIM_REWARD,
        SET_MONEY,
    };
};

} // namespace bulwark
