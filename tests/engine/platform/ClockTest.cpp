/*
 * Checks a settable clock driven by a fake source of real time, and the calendar arithmetic on
 * date values. The fixture hands the clock a plain number of seconds, so a test moves time by
 * changing that number and compares the reading as text, without waiting. The clock's state is
 * shared by the whole process, which is why the fixture goes back to system time and drops its
 * source after each test. The date tests work on values alone and need no fixture.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetRealTimeSource([this] { return m_RealTime; });
    }
    void TearDown() override {
        Clock::UseSystemTime();
        // The source reads m_RealTime through this, so it must not stay installed once the fixture
        // is destroyed.
        Clock::SetRealTimeSource(nullptr);
    }
    double m_RealTime = 100.0;
};

TEST_F(ClockTest, SetClockAdvancesWithRealTimeInWholeSeconds) {
    ASSERT_TRUE(Clock::Set("2024-02-28T23:59:58").IsOk());
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_EQ(Clock::Now().ToString(), "2024-02-28T23:59:58");
    // 58 + 1.9 = 59.9 reads as 59, and 0.2 more makes 60.1, which crosses midnight. Dropping the
    // fraction at the first reading would leave the clock at 59.
    m_RealTime += 1.9;
    EXPECT_EQ(Clock::Now().ToString(), "2024-02-28T23:59:59");
    m_RealTime += 0.2;
    EXPECT_EQ(Clock::Now().ToString(), "2024-02-29T00:00:00") << "2024 is a leap year";
    m_RealTime += 86400.0;
    EXPECT_EQ(Clock::Now().ToString(), "2024-03-01T00:00:00");
}

TEST_F(ClockTest, RealTimeRestartingDoesNotMoveTheClockBack) {
    ASSERT_TRUE(Clock::Set("2023-06-01T12:00:00").IsOk());
    m_RealTime += 30.0;
    EXPECT_EQ(Clock::Now().ToString(), "2023-06-01T12:00:30");
    // The source falls from 130 to 0. Adding the plain difference from the start, -100 s, would
    // give 11:58:20; instead the reading holds and the next 5 s count from the new zero.
    m_RealTime = 0.0; // the engine was reset
    EXPECT_EQ(Clock::Now().ToString(), "2023-06-01T12:00:30");
    m_RealTime += 5.0;
    EXPECT_EQ(Clock::Now().ToString(), "2023-06-01T12:00:35");
}

TEST_F(ClockTest, ChangingTheSourceKeepsTheReading) {
    ASSERT_TRUE(Clock::Set("2023-06-01T12:00:00").IsOk());
    m_RealTime += 10.5;
    double other = 5000.0;
    // The jump from 110.5 to 5000 must not count as elapsed time. The 0.5 s not yet visible is
    // kept, and with the 0.5 added below it completes second 11.
    Clock::SetRealTimeSource([&other] { return other; });
    EXPECT_EQ(Clock::Now().ToString(), "2023-06-01T12:00:10");
    other += 0.5;
    EXPECT_EQ(Clock::Now().ToString(), "2023-06-01T12:00:11") << "the half second carried over";
    // other is a local captured by reference and is gone by the time TearDown runs, so the source
    // is switched back first.
    Clock::SetRealTimeSource([this] { return m_RealTime; });
}

TEST_F(ClockTest, BadValuesAreRejectedAndLeaveTheClockAsItWas) {
    ASSERT_TRUE(Clock::Set("2020-01-01T00:00:00").IsOk());
    // The first entries break the fixed layout, the middle ones the calendar or time ranges.
    // "+020" has the right length and many number parsers accept its sign, so the year has to be
    // checked for digits.
    const char* bad[] = {"",
                         "2020-01-01",
                         "2020-01-01 10:00:00",
                         "2020-1-01T10:00:00",
                         "2020-01-01T10:00:00Z",
                         "2020-13-01T10:00:00",
                         "2020-00-10T10:00:00",
                         "2023-02-29T10:00:00",
                         "2020-04-31T10:00:00",
                         "2020-01-00T10:00:00",
                         "2020-01-01T24:00:00",
                         "2020-01-01T10:60:00",
                         "2020-01-01T10:00:60",
                         "0000-01-01T10:00:00",
                         "abcd-01-01T10:00:00",
                         "+020-01-01T10:00:00"};
    for (const char* text : bad) {
        const Status status = Clock::Set(text);
        EXPECT_FALSE(status.IsOk()) << text;
        EXPECT_NE(status.Error().find("bad clock value"), std::string::npos) << status.Error();
    }
    EXPECT_EQ(Clock::Now().ToString(), "2020-01-01T00:00:00");
    // Century years are leap years only when divisible by 400.
    EXPECT_TRUE(Clock::Set("2000-02-29T23:59:59").IsOk()) << "2000 is a leap year";
    EXPECT_FALSE(Clock::Set("1900-02-29T00:00:00").IsOk()) << "1900 is not";
}

TEST_F(ClockTest, SystemTimeIsAValidDate) {
    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_TRUE(Clock::Now().IsValid());
}

TEST(LocalDateTime, DateArithmetic) {
    const LocalDateTime start = *LocalDateTime::Parse("2023-12-31T22:30:15");
    EXPECT_EQ(start.AddSeconds(5400).ToString(), "2024-01-01T00:00:15");
    // 31 days lead to January 31, and the other 29 to February 29.
    EXPECT_EQ(start.AddDays(60).ToString(), "2024-02-29T22:30:15");
    EXPECT_EQ(start.AddDays(-365).ToString(), "2022-12-31T22:30:15");
    EXPECT_EQ(start.StartOfDay().ToString(), "2023-12-31T00:00:00");
    EXPECT_EQ(start.SecondOfDay(), 22 * 3600 + 30 * 60 + 15);

    EXPECT_EQ(LocalDateTime{}.DayNumber(), 0);
    // Times before 1970 need division that rounds down: second -1 is day -1 at 23:59:59, not day 0
    // with a negative time.
    EXPECT_EQ(LocalDateTime::Parse("1969-12-31T23:59:59")->SecondsSinceEpoch(), -1);
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(-1).ToString(), "1969-12-31T23:59:59");
    // Day numbers ignore the time of day: these moments are one second over 24 hours apart, yet
    // February 29 lies between them, so the difference is 2.
    EXPECT_EQ(LocalDateTime::Parse("2024-03-01T00:00:00")->DayNumber() -
                  LocalDateTime::Parse("2024-02-28T23:59:59")->DayNumber(),
              2);

    // 1970-01-01 was a Thursday; 2024-06-02 a Sunday.
    EXPECT_EQ(LocalDateTime{}.DayOfWeek(), 4);
    EXPECT_EQ(LocalDateTime::Parse("2024-06-02T08:00:00")->DayOfWeek(), 0);
    EXPECT_EQ(LocalDateTime::Parse("1969-12-31T08:00:00")->DayOfWeek(), 3);

    EXPECT_TRUE(start.SameDate(start.StartOfDay()));
    // 6000 s is 1 h 40 min, which takes 22:30:15 past midnight to 00:10:15.
    EXPECT_FALSE(start.SameDate(start.AddSeconds(6000)));
    EXPECT_LT(start, start.AddSeconds(1));
    // Every day of four centuries round-trips through the day number.
    LocalDateTime day = *LocalDateTime::Parse("1900-01-01T12:00:00");
    // 400 * 365 + 97 leap days = 146097. The span holds 2000, a leap year, and 1900, 2100 and
    // 2200, which are not, and it crosses from negative to positive day numbers at 1970.
    for (int i = 0; i < 146097; ++i) {
        const LocalDateTime next = day.AddDays(1);
        ASSERT_TRUE(next.IsValid()) << next.ToString();
        ASSERT_EQ(next.DayNumber(), day.DayNumber() + 1);
        ASSERT_EQ(LocalDateTime::FromSecondsSinceEpoch(next.SecondsSinceEpoch()), next);
        day = next;
    }
    EXPECT_EQ(day.ToString(), "2300-01-01T12:00:00");
}

} // namespace
} // namespace engine
