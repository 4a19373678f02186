#pragma once

#include <array>

namespace bulwark {

/// Death-animation variants per body part, indexed by BodyPart: HEAD, LOWER_BODY, UPPER_BODY,
/// LEFT_ARM, RIGHT_ARM, LEG.
class AnimationCount {
public:
    static constexpr std::array<int, 6> COUNTS = {4, 2, 3, 3, 3, 2};
};

} // namespace bulwark
