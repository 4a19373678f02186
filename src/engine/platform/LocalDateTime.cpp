/*
 * Converts between civil dates and a count of days or seconds from 1970, and parses, checks and
 * prints them. Arithmetic goes through that count: AddDays and AddSeconds turn the fields into
 * seconds, add, and rebuild the fields, so carries across months and leap years need no code of
 * their own. Parse checks the shape first and then each field in turn, so its error names the
 * first thing wrong.
 */
#include "engine/platform/LocalDateTime.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

// Days from 1970-01-01 to a civil date, and back (the era-based civil calendar algorithm).
int64_t DaysFromCivil(int64_t year, int month, int day) noexcept {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before. For 1970-01-01 the year becomes 1969, so era is 4, yearOfEra 369,
    // dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) noexcept {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. For day 0, dayOfEra 135080 gives (135080 -
    // 92 + 3 - 0) / 365 = 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // monthIndex 0 is March, so 10 and 11 are January and February, which get back the year taken
    // from them in DaysFromCivil.
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down for a positive divisor, where plain division rounds toward zero: -1 / 86400 is 0,
// but this returns -1.
int64_t FloorDiv(int64_t value, int64_t divisor) noexcept {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The caller must ensure that the range lies inside `text`. `out` is written only when every
// character is a digit.
bool ReadDigits(std::string_view text, size_t offset, size_t count, int& out) noexcept {
    int value = 0;
    for (size_t i = offset; i < offset + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

} // namespace

int LocalDateTime::DaysInMonth(int year, int month) noexcept {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Century years are leap only when divisible by 400: February has 29 days in 2000 but 28 in
    // 1900.
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

bool LocalDateTime::IsValid() const noexcept {
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 &&
           Second >= 0 && Second <= 59;
}

int64_t LocalDateTime::DayNumber() const noexcept { return DaysFromCivil(Year, Month, Day); }

int64_t LocalDateTime::SecondsSinceEpoch() const noexcept {
    return DayNumber() * SECONDS_PER_DAY + SecondOfDay();
}

int LocalDateTime::DayOfWeek() const noexcept {
    // 1970-01-01 was a Thursday (4).
    const int64_t days = DayNumber();
    // The remainder can be negative before 1970, so 7 is added: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds) noexcept {
    // Rounding down keeps secondOfDay in [0, 86399]. For -1 second, days is -1 and secondOfDay
    // 86399, which is 1969-12-31T23:59:59.
    const int64_t days = FloorDiv(seconds, SECONDS_PER_DAY);
    const int64_t secondOfDay = seconds - days * SECONDS_PER_DAY;
    LocalDateTime result;
    CivilFromDays(days, result.Year, result.Month, result.Day);
    result.Hour = static_cast<int>(secondOfDay / 3600);
    result.Minute = static_cast<int>(secondOfDay / 60 % 60);
    result.Second = static_cast<int>(secondOfDay % 60);
    return result;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const noexcept {
    return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
}

LocalDateTime LocalDateTime::AddDays(int64_t days) const noexcept {
    return AddSeconds(days * SECONDS_PER_DAY);
}

LocalDateTime LocalDateTime::StartOfDay() const noexcept {
    LocalDateTime result = *this;
    result.Hour = 0;
    result.Minute = 0;
    result.Second = 0;
    return result;
}

std::string LocalDateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute, Second);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text, std::string* error) {
    const auto fail = [&](std::string reason) -> std::optional<LocalDateTime> {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    static constexpr std::string_view FORMAT = "YYYY-MM-DDTHH:MM:SS";
    const bool shaped = text.size() == FORMAT.size() && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                        text[13] == ':' && text[16] == ':';
    LocalDateTime value;
    // `shaped` comes first because it guarantees the 19 characters that the fixed offsets index.
    if (!shaped || !ReadDigits(text, 0, 4, value.Year) || !ReadDigits(text, 5, 2, value.Month) ||
        !ReadDigits(text, 8, 2, value.Day) || !ReadDigits(text, 11, 2, value.Hour) ||
        !ReadDigits(text, 14, 2, value.Minute) || !ReadDigits(text, 17, 2, value.Second)) {
        return fail(fmt::format("expected a date and time as {}", FORMAT));
    }
    if (value.Year < 1) {
        return fail("the year must be at least 0001");
    }
    if (value.Month < 1 || value.Month > 12) {
        return fail(fmt::format("month {} does not exist", value.Month));
    }
    if (value.Day < 1 || value.Day > DaysInMonth(value.Year, value.Month)) {
        return fail(fmt::format("day {} does not exist in {:04}-{:02}", value.Day, value.Year, value.Month));
    }
    // No lower bounds are needed, since ReadDigits accepts no sign.
    if (value.Hour > 23 || value.Minute > 59 || value.Second > 59) {
        return fail(fmt::format("time {:02}:{:02}:{:02} does not exist", value.Hour, value.Minute, value.Second));
    }
    return value;
}

} // namespace engine
