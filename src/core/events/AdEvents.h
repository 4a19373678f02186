#pragma once

#include <array>
#include <string_view>

namespace bulwark {

/// Event names of this area; the constant name is the vocabulary, the string is what goes on the bus.
class AdEvents {
public:
    /// A rewarded advert was watched to its end and its reward given; payload: the placement.
    static constexpr std::string_view REWARDED_AD_WATCHED = "REWARDED_AD_WATCHED";

    /// Every name this class declares, in declaration order.
    static constexpr std::array<std::string_view, 1> VALUES = {
        REWARDED_AD_WATCHED,
    };
};

} // namespace bulwark
