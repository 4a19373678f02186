/*
 * Checks the daily reminders, from choosing their first date to showing them and keeping them on
 * disk. The fixture gives each test its own data folder, a clock set by hand and no session bus,
 * so due notifications end up in the log, where the tests count them. Most tests set the clock
 * first, then start a controller, which makes its schedule during its first frame; later clock
 * changes take effect at the next frame. Persistence is checked by constructing another service,
 * which reads the same file.
 */
#include "services/LocalNotificationService.h"
#include "services/NotificationController.h"

#include "core/LogCapture.h"

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/File.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace bulwark {
namespace {

using engine::LocalDateTime;

/// A library that is never there: the desktop service is absent.
constexpr const char* MISSING_LIBRARY = "libbulwark-missing-bus.so.0";

// Turns text into a date. Unreadable text marks the test as failed and yields a default date, so
// the caller goes on without touching an empty optional.
LocalDateTime At(const char* text) {
    const std::optional<LocalDateTime> value = LocalDateTime::Parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(LocalDateTime{});
}

/// A private data folder, a stopped clock and no session bus while it lives.
class NotificationFixture : public ::testing::Test {
protected:
    // The folder is named after the running test and emptied first, so files left by an earlier
    // run cannot supply a schedule.
    NotificationFixture() {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("bulwark-notifications-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Folder);
        EXPECT_TRUE(engine::Paths::SetDataDir(m_Folder).IsOk());
        // Real time stands still at 0, so the calendar time moves only when a test sets it.
        engine::Clock::SetRealTimeSource([] { return 0.0; });
        if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            // Copies the value before the variable is removed, because the pointer from getenv may
            // not stay valid after unsetenv.
            m_Bus = bus;
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    ~NotificationFixture() override {
        // Puts the variable back only if it was set before; the environment belongs to the whole
        // process and outlives this test.
        if (m_Bus) {
            setenv("DBUS_SESSION_BUS_ADDRESS", m_Bus->c_str(), 1);
        }
        engine::Clock::UseSystemTime();
        engine::Clock::SetRealTimeSource(nullptr);
        engine::Paths::Reset();
        std::filesystem::remove_all(m_Folder);
    }

    // The fatal assertion leaves only this helper, not the calling test, though the failure is
    // still recorded.
    static void SetClock(const char* text) { ASSERT_TRUE(engine::Clock::Set(text).IsOk()) << text; }
    static void WriteFile(const std::string& contents) {
        // An output stream does not create missing folders, so the parent has to exist before the
        // file is opened.
        std::filesystem::create_directories(LocalNotificationService::FilePath().parent_path());
        std::ofstream(LocalNotificationService::FilePath()) << contents;
    }

    /// A controller under test on its own object, started (its schedule made) by one frame.
    NotificationController& StartController(engine::DesktopNotifier notifier = engine::DesktopNotifier(MISSING_LIBRARY)) {
        auto service = std::make_unique<LocalNotificationService>(std::move(notifier));
        // The plain pointer is taken before ownership moves to the controller; after the move the
        // local pointer is empty.
        m_Service = service.get();
        NotificationController& controller = m_Engine.CreateObject("Notifications").AddComponent<NotificationController>();
        // The service has to be in place before the step, because the first frame makes the
        // schedule with it.
        controller.SetService(std::move(service));
        m_Engine.Step(1.0f / 60.0f);
        return controller;
    }

    std::filesystem::path m_Folder;
    // Empty when the variable was not set, which the destructor takes as nothing to restore.
    std::optional<std::string> m_Bus;
    engine::Engine m_Engine;
    // Not owned: the controller holds the service, and the pointer stays null until
    // StartController has run.
    LocalNotificationService* m_Service = nullptr;
};

// The first date is midnight of the following day, or of the day after that if the following day
// is a Friday. Thursday the 24th therefore gives Saturday the 26th, while Wednesday the 23rd gives
// Thursday the 24th.
TEST(NotificationScheduleTest, FirstFireDateSkipsAFridayAfterAThursdayAcrossWeeksAndMonths) {
    struct Case {
        const char* now;
        const char* date;
    };
    for (const Case& c : {
             Case{"2026-12-24T20:30:00", "2026-12-26T00:00:00"}, // Thursday -> Saturday
             Case{"2026-12-25T00:00:00", "2026-12-26T00:00:00"}, // Friday -> Saturday
             Case{"2026-12-23T23:59:59", "2026-12-24T00:00:00"}, // Wednesday -> the Thursday
             Case{"2026-12-31T09:00:00", "2027-01-02T00:00:00"}, // Thursday over the year's end
             Case{"2026-04-30T13:59:00", "2026-05-02T00:00:00"}, // Thursday over a month's end
             Case{"2028-02-28T18:55:00", "2028-02-29T00:00:00"}, // Monday -> leap day
             Case{"2027-02-28T12:00:00", "2027-03-01T00:00:00"}, // Sunday -> next month
             Case{"2027-01-02T14:00:00", "2027-01-03T00:00:00"}, // Saturday -> Sunday
         }) {
        // Only the date is decided here; the result is at 00:00:00, and the scheduled entries
        // carry the times 14:00 and 18:55.
        EXPECT_EQ(NotificationController::FirstFireDate(At(c.now)), At(c.date)) << c.now;
    }
}

// Starts on a Thursday so that the skipped Friday shows in the finished schedule as well. The
// entries are expected in time order, and other tests rely on index 0 being the 14:00 one.
TEST_F(NotificationFixture, AThursdayStartSchedulesSaturdayAt1400And1855WithMatchingTexts) {
    SetClock("2026-12-24T10:00:00");
    StartController();

    ASSERT_EQ(m_Service->Channels().size(), 1u);
    EXPECT_EQ(m_Service->Channels()[0].id, "nextday");
    EXPECT_EQ(m_Service->Channels()[0].name, "nextday");
    EXPECT_EQ(m_Service->Channels()[0].description, "nextday");
    EXPECT_EQ(m_Service->Channels()[0].importance, 3);

    const auto& scheduled = m_Service->Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].fireTime, At("2026-12-26T14:00:00"));
    EXPECT_EQ(scheduled[1].fireTime, At("2026-12-26T18:55:00"));
    for (const LocalNotification& notification : scheduled) {
        // One day between repeats, so each entry comes back daily at its own time.
        EXPECT_EQ(notification.repeatDays, 1);
        EXPECT_EQ(notification.channelId, "nextday");
        EXPECT_EQ(notification.smallIcon, "icon_small");
        EXPECT_EQ(notification.largeIcon, "icon_large");
        EXPECT_TRUE(notification.bigTextStyle);
        // Title and text come from the same index.
        bool paired = false;
        for (std::size_t i = 0; i < NotificationController::notifications.size(); ++i) {
            // Both comparisons use the same index, so the title of entry 0 with the text of entry
            // 1 does not count as a pair. Which entry was picked is left open.
            paired = paired || (notification.title == NotificationController::notificationTitle[i] &&
                                notification.text == NotificationController::notifications[i]);
        }
        EXPECT_TRUE(paired) << notification.title << " / " << notification.text;
    }
}

TEST_F(NotificationFixture, DisablingCancelsAndReEnablingSchedulesTwoAgain) {
    SetClock("2026-12-22T08:00:00"); // Tuesday
    StartController();
    NotificationController::SetNotificationsState(false);
    EXPECT_TRUE(m_Service->Scheduled().empty());

    NotificationController::SetNotificationsState(true);
    // Enabling twice in a row must still leave two entries; a second call that merely added its
    // own would leave four.
    NotificationController::SetNotificationsState(true);
    ASSERT_EQ(m_Service->Scheduled().size(), 2u);
    // From Tuesday the 22nd the next day is a Wednesday, so no day is skipped.
    EXPECT_EQ(m_Service->Scheduled()[0].fireTime, At("2026-12-23T14:00:00"));
}

TEST_F(NotificationFixture, TheScheduleIsKeptInTheDataFolderAndReadBack) {
    SetClock("2026-12-24T10:00:00");
    StartController();
    ASSERT_TRUE(std::filesystem::exists(m_Folder / "notifications.json"));

    // A write a crash cut short leaves its temporary file: the next start clears it.
    const std::filesystem::path stale = m_Folder / "notifications.json.tmp-abc123";
    // Shares the schedule file's name up to the ".tmp-" suffix, the pattern by which leftovers are
    // recognised.
    std::ofstream(stale) << "{";

    // Constructing the service is enough to load the file and clear the leftover; no controller or
    // frame is involved.
    const LocalNotificationService reloaded{engine::DesktopNotifier(MISSING_LIBRARY)};
    EXPECT_FALSE(std::filesystem::exists(stale));
    ASSERT_EQ(reloaded.Scheduled().size(), 2u);
    ASSERT_EQ(reloaded.Channels().size(), 1u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The texts are compared with the live service and not with fixed strings, since which
        // pair was chosen is not known in advance.
        EXPECT_EQ(reloaded.Scheduled()[i].title, m_Service->Scheduled()[i].title);
        EXPECT_EQ(reloaded.Scheduled()[i].text, m_Service->Scheduled()[i].text);
        EXPECT_EQ(reloaded.Scheduled()[i].fireTime, m_Service->Scheduled()[i].fireTime);
        EXPECT_EQ(reloaded.Scheduled()[i].channelId, "nextday");
    }
}

// The cases fail at different depths: text that is not JSON, another version number, an object
// where a list belongs, an entry with missing fields, and a complete entry dated 30 February.
TEST_F(NotificationFixture, ADamagedFileIsReplacedWithAFreshScheduleAndLogged) {
    for (const char* damaged : {
             "{ not json",
             R"({"version": 2, "channels": [], "scheduled": []})",
             R"({"version": 1, "channels": {}, "scheduled": []})",
             R"({"version": 1, "channels": [], "scheduled": [{"title": "T"}]})",
             R"({"version": 1, "channels": [], "scheduled": [{"title": "T", "text": "X", "smallIcon": "s",
                 "largeIcon": "l", "bigTextStyle": true, "fireTime": "2026-02-30T14:00:00", "repeatDays": 1,
                 "channel": "nextday"}]})",
         }) {
        WriteFile(damaged);
        // A new capture for each case, so every count starts at zero.
        const test::LogCapture log;
        const LocalNotificationService service{engine::DesktopNotifier(MISSING_LIBRARY)};
        EXPECT_TRUE(service.Scheduled().empty()) << damaged;
        EXPECT_EQ(log.Count("is damaged"), 1u) << damaged;
        // The file's path must appear in the log exactly once, so the message tells which file was
        // replaced.
        EXPECT_EQ(log.Count(LocalNotificationService::FilePath().string()), 1u) << damaged;

        // The replacement reads back clean.
        const test::LogCapture again;
        // A second service reads what the first one left behind; a warning here would mean the
        // damaged contents were still on disk.
        const LocalNotificationService next{engine::DesktopNotifier(MISSING_LIBRARY)};
        EXPECT_EQ(again.CountLevel(engine::LogLevel::Warning), 0u) << damaged;
    }
}

TEST_F(NotificationFixture, WithoutADesktopServiceADueNotificationIsOnlyLoggedOnceAndMovesToTheNextDay) {
    SetClock("2026-12-21T10:00:00"); // Monday: Tuesday 14:00 and 18:55
    StartController();
    // Remembers title and text before the entry comes due, since the log line is expected to join
    // them with a colon.
    const std::string first = m_Service->Scheduled()[0].title + ": " + m_Service->Scheduled()[0].text;

    const test::LogCapture log;
    // One second early: nothing may be shown before the exact time.
    SetClock("2026-12-22T13:59:59");
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count("Notification due"), 0u);

    SetClock("2026-12-22T14:00:00");
    m_Engine.Step(1.0f / 60.0f);
    // The clock has not moved since the previous frame, so this step shows that an entry already
    // handled is not shown again.
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count("Notification due: " + first), 1u);
    EXPECT_EQ(log.Count("Notification due"), 1u);
    EXPECT_EQ(log.Count("Desktop notifications unavailable"), 1u);
    // Only the entry that was due moves on by a day; the one for 18:55 keeps today's date.
    EXPECT_EQ(m_Service->Scheduled()[0].fireTime, At("2026-12-23T14:00:00"));
    EXPECT_EQ(m_Service->Scheduled()[1].fireTime, At("2026-12-22T18:55:00"));

    // Ten days away: each is shown once and moves to its first time after now; the file follows.
    SetClock("2027-01-01T15:00:00");
    // Both entries are long overdue, yet each adds one log line, so the count goes from 1 to 3 and
    // not up by one for every missed day.
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count("Notification due"), 3u);
    EXPECT_EQ(log.Count("Desktop notifications unavailable"), 1u);
    // At 15:00 the day's 14:00 has passed, so that entry goes to 2 January, while 18:55 is still
    // ahead and stays on 1 January. That day is a Friday, so the skip applies to the first date
    // only and not to repeats.
    EXPECT_EQ(m_Service->Scheduled()[0].fireTime, At("2027-01-02T14:00:00"));
    EXPECT_EQ(m_Service->Scheduled()[1].fireTime, At("2027-01-01T18:55:00"));
    // Reads the file afresh to show that the moved dates were saved and not just changed in
    // memory.
    const LocalNotificationService reloaded{engine::DesktopNotifier(MISSING_LIBRARY)};
    EXPECT_EQ(reloaded.Scheduled()[0].fireTime, At("2027-01-02T14:00:00"));
}

TEST_F(NotificationFixture, AOneOffNotificationIsDroppedOnceShown) {
    LocalNotificationService service{engine::DesktopNotifier(MISSING_LIBRARY)};
    LocalNotification once;
    once.title = "Once";
    once.text = "Only";
    once.fireTime = At("2026-12-24T12:00:00");
    // No repeat is set on this entry, which is what makes it a one-off.
    service.Schedule(once);

    const test::LogCapture log;
    service.ShowDue(At("2026-12-24T12:00:01"));
    // A day later the entry would show a second time if it had been kept or treated as a daily
    // one.
    service.ShowDue(At("2026-12-25T12:00:01"));
    EXPECT_EQ(log.Count("Notification due: Once: Only"), 1u);
    EXPECT_TRUE(service.Scheduled().empty());
}

TEST_F(NotificationFixture, NoSessionBusMeansNoDesktopNotificationEvenWithTheLibrary) {
    // The fixture cleared DBUS_SESSION_BUS_ADDRESS: the real library is not even loaded, and no
    // bus is started to find one.
    const test::LogCapture log;
    engine::DesktopNotifier notifier;
    EXPECT_FALSE(notifier.Show("Bulwark", "icon_small", "Title", "Text"));
    // The second call must fail just as the first did but stay silent, so the reason is logged
    // once per notifier and not at every attempt.
    EXPECT_FALSE(notifier.Show("Bulwark", "icon_small", "Title", "Text"));
    EXPECT_EQ(log.Count("Desktop notifications unavailable: no session bus"), 1u);
}

TEST_F(NotificationFixture, ASecondControllerLeavesTheFirstInCharge) {
    SetClock("2026-12-21T10:00:00");
    StartController();
    const test::LogCapture log;
    // Added after the first controller has had its frame, so the first is already in charge when
    // this one appears.
    m_Engine.CreateObject("Other").AddComponent<NotificationController>();
    m_Engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count("A second NotificationController"), 1u);
    // The static call reaches whichever controller is in charge; the first one's service being
    // emptied proves that it still is.
    NotificationController::SetNotificationsState(false);
    EXPECT_TRUE(m_Service->Scheduled().empty());
}

} // namespace
} // namespace bulwark
