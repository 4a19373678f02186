#pragma once

#include <cstdint>

namespace bulwark {

/// The tabs of the trophy screen, in their order on the screen.
enum class TrophyTabs : std::int32_t {
    DAILY_TASK = 0,
    ACHIEVEMENTS = 1,
    COUNT = 2,
};

} // namespace bulwark
