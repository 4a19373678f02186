/*
 * Turns a local time of day into countdown texts, each unit subtracted on its own without a
 * borrow: 13:45:20 gives "10", "14", "40", and second 0 gives "60".
 */
#include "progression/DailyTaskCountdown.h"

#include <fmt/format.h>

namespace bulwark {

DailyTaskCountdown DailyTaskCountdown::At(int hour, int minute, int second) {
    return DailyTaskCountdown{HoursText(hour), MinutesText(minute), SecondsText(second)};
}

std::string DailyTaskCountdown::HoursText(int hour) { return fmt::format("{:02}", HoursInDay - hour); }

std::string DailyTaskCountdown::MinutesText(int minute) { return fmt::format("{:02}", MinutesInHour - minute); }

std::string DailyTaskCountdown::SecondsText(int second) { return fmt::format("{:02}", SecondsInMinute - second); }

} // namespace bulwark
