#pragma once

#include <string>

namespace bulwark {

/// The daily-task screen's countdown to the next renewal at midnight, as two-digit texts, for a
/// local time of day. The seconds run from "60" down to "01", so midnight itself reads
/// "23", "59", "60" and the last second of the day "00", "00", "01".
struct DailyTaskCountdown {
    static constexpr int SecondsInMinute = 60;
    static constexpr int MinutesInHour = 59;
    static constexpr int HoursInDay = 23;

    std::string hours;
    std::string minutes;
    std::string seconds;

    /// The countdown at `hour` (0..23), `minute` (0..59) and `second` (0..59).
    [[nodiscard]] static DailyTaskCountdown At(int hour, int minute, int second);
    [[nodiscard]] static std::string HoursText(int hour);
    [[nodiscard]] static std::string MinutesText(int minute);
    [[nodiscard]] static std::string SecondsText(int second);
};

} // namespace bulwark
