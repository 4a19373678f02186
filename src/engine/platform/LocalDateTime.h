#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A civil date and time as the player's clock shows it (no time zone; proleptic Gregorian).
/// Fields are plain so save records can copy them; `IsValid` tells whether they form a real date.
struct LocalDateTime {
    int Year = 1970;  ///< [1, 9999]
    int Month = 1;    ///< [1, 12]
    int Day = 1;      ///< [1, days in the month]
    int Hour = 0;     ///< [0, 23]
    int Minute = 0;   ///< [0, 59]
    int Second = 0;   ///< [0, 59]

    /// Days since 1970-01-01 of the date part (negative before it). Requires a valid date.
    [[nodiscard]] int64_t DayNumber() const noexcept;
    /// Seconds since 1970-01-01T00:00:00 on this civil clock. Requires a valid date.
    [[nodiscard]] int64_t SecondsSinceEpoch() const noexcept;
    /// Seconds since midnight, [0, 86399].
    [[nodiscard]] int SecondOfDay() const noexcept { return Hour * 3600 + Minute * 60 + Second; }
    /// 0 = Sunday ... 6 = Saturday.
    [[nodiscard]] int DayOfWeek() const noexcept;
    /// The same clock `seconds` later (earlier when negative).
    [[nodiscard]] LocalDateTime AddSeconds(int64_t seconds) const noexcept;
    /// The same time of day `days` later (earlier when negative).
    [[nodiscard]] LocalDateTime AddDays(int64_t days) const noexcept;
    /// Midnight at the start of this date.
    [[nodiscard]] LocalDateTime StartOfDay() const noexcept;
    /// True when both lie on the same calendar date.
    [[nodiscard]] bool SameDate(const LocalDateTime& other) const noexcept {
        return Year == other.Year && Month == other.Month && Day == other.Day;
    }
    /// "YYYY-MM-DDTHH:MM:SS".
    [[nodiscard]] std::string ToString() const;
    /// True when every field is in range and the day exists in its month.
    [[nodiscard]] bool IsValid() const noexcept;

    auto operator<=>(const LocalDateTime&) const = default;

    /// The date and time `seconds` after 1970-01-01T00:00:00 (before it when negative).
    [[nodiscard]] static LocalDateTime FromSecondsSinceEpoch(int64_t seconds) noexcept;
    /// Reads exactly "YYYY-MM-DDTHH:MM:SS"; nothing on any other text or an impossible date.
    /// `error`, when given, receives what was wrong.
    [[nodiscard]] static std::optional<LocalDateTime> Parse(std::string_view text, std::string* error = nullptr);
    /// Days in `month` of `year` (0 for a month outside [1, 12]).
    [[nodiscard]] static int DaysInMonth(int year, int month) noexcept;
};

} // namespace engine
