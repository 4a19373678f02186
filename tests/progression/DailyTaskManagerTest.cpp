// The daily-task manager: the game's events turned into task events, the day saved and restored,
// the date watch renewing the tasks, the daily bar and the screen's countdown.
#include "DailyTaskFixture.h"

#include "core/events/AdEvents.h"
#include "core/events/DailyTaskEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/EnemyModels.h"
#include "enemies/Zombie.h"
#include "save/SaveCodec.h"
#include "save/SaveGame.h"
#include "services/AdService.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponInfo.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

#include <memory>

namespace bulwark::test {
namespace {

using DailyTaskManagerTest = DailyTaskFixture;

/// An advert backend that answers every request at once with `result`.
class InstantAdvert final : public engine::Component, public AdService {
public:
    [[nodiscard]] bool IsAdReady() const override { return true; }
    // The callback runs inside this call, so a test can check the effects at once without stepping
    // frames.
    void ShowRewardedAd(std::string_view /*placement*/, Callback onFinished) override { onFinished(result); }

    AdResult result = AdResult::WATCHED;
};

/// A record of the test catalogue saved on `year`-`month`-`day`: kill 2 (not claimed), waves 2
/// (claimed), advert 0; the bar at 80, its prize claimed or not.
DailyTaskManagerSaveData SavedOn(int year, int month, int day, bool barPrizeClaimed = true) {
    DailyTaskManagerSaveData record;
    // The fields are task id, progress and whether the reward was claimed. The bar's 80 matches
    // the points of the waves task, the one claimed here.
    record.dailyTaskDatas = {{0, 2, false}, {1, 2, true}, {2, 0, false}};
    record.dailyTaskCompletedBarProgress = 80;
    record.lastFetchYear = year;
    record.lastFetchMonth = month;
    record.lastFetchDay = day;
    record.hasClaimed = barPrizeClaimed;
    return record;
}

TEST_F(DailyTaskManagerTest, TheSameDayRestoresProgressClaimsTheBarAndTheBarPrizeFlag) {
    // The fixture's clock stands on this same date, so the record counts as today's and is
    // restored instead of being replaced.
    const DailyTaskManagerSaveData record = SavedOn(2026, 12, 24);
    Load(record);
    EXPECT_EQ(Task(0).CurrentProgress(), 2);
    EXPECT_FALSE(Task(0).IsFinished());
    EXPECT_TRUE(Task(1).IsFinished());
    EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 80);
    EXPECT_TRUE(m_Screen.claimed);
    EXPECT_FLOAT_EQ(m_Screen.bar, 0.8f);
    EXPECT_EQ(m_Screen.refills, 1);
    EXPECT_EQ(Saved(), record) << "saved again as it was read";

    Raise(DailyTaskEvents::ON_KILL_MADE);
    EXPECT_EQ(Saved().dailyTaskDatas[0].currentProgress, 3) << "restored tasks count on";
}

// Id 9 has no task and is dropped, while tasks 0 and 2 have no record and start at 0. Both must
// still listen to their events, which the kill and the advert show by taking them to 1.
TEST_F(DailyTaskManagerTest, ASavedTaskIsFoundByItsIdAndATaskTheSaveLacksStartsAndCounts) {
    DailyTaskManagerSaveData record = SavedOn(2026, 12, 24);
    record.dailyTaskDatas = {{1, 1, false}, {9, 5, true}}; // waves only, and a task no longer there
    Load(record);
    EXPECT_EQ(Task(0).CurrentProgress(), 0);
    EXPECT_EQ(Task(1).CurrentProgress(), 1);
    Raise(DailyTaskEvents::ON_KILL_MADE);
    Raise(DailyTaskEvents::ON_REWARDED_AD_WATCHED);
    EXPECT_EQ(Task(0).CurrentProgress(), 1);
    EXPECT_EQ(Task(2).CurrentProgress(), 1);
    const std::vector<DailyTaskSaveData> expected{{0, 1, false}, {1, 1, false}, {2, 1, false}};
    EXPECT_EQ(Saved().dailyTaskDatas, expected) << "one record per catalogue task, in its order";
}

// The saved date is compared for being different, not for being older, so a clock put back renews
// the tasks as well. The last case has the same month and day, so the year has to take part in the
// comparison.
TEST_F(DailyTaskManagerTest, AnyOtherSavedDateIssuesNewTasks) {
    struct Case {
        const char* now;
        int year, month, day;
    };
    const Case cases[] = {
        {"2026-12-25T00:00:01", 2026, 12, 24}, // the next day
        {"2026-12-01T09:00:00", 2026, 11, 30}, // across a month's end
        {"2027-01-01T09:00:00", 2026, 12, 31}, // across a year's end
        {"2026-12-24T09:00:00", 2026, 12, 25}, // the clock put back
        {"2026-12-24T09:00:00", 2025, 12, 24}, // the same day of another year
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::Clock::Set(c.now).IsOk());
        // Set beforehand so that the false expected below comes from the renewal and not from the
        // screen's starting value.
        m_Screen.claimed = true;
        Load(SavedOn(c.year, c.month, c.day));
        const DailyTaskManagerSaveData saved = Saved();
        const std::vector<DailyTaskSaveData> fresh{{0, 0, false}, {1, 0, false}, {2, 0, false}};
        EXPECT_EQ(saved.dailyTaskDatas, fresh) << c.now;
        EXPECT_EQ(saved.dailyTaskCompletedBarProgress, 0) << c.now;
        EXPECT_FALSE(saved.hasClaimed) << c.now;
        const engine::LocalDateTime now = engine::Clock::Now();
        EXPECT_EQ(saved.lastFetchYear, now.Year) << c.now;
        EXPECT_EQ(saved.lastFetchMonth, now.Month) << c.now;
        EXPECT_EQ(saved.lastFetchDay, now.Day) << c.now;
        EXPECT_FLOAT_EQ(m_Screen.bar, 0.0f) << c.now;
        Raise(DailyTaskEvents::ON_KILL_MADE);
        EXPECT_EQ(Task(0).CurrentProgress(), 1) << c.now << ": the new tasks listen";
    }
}

// An empty load still makes one record per task and stamps today's date. Validate returns an empty
// string when it finds nothing to object to.
TEST_F(DailyTaskManagerTest, WithoutASaveTheRecordIsStillWholeAndWritable) {
    Load({});
    const DailyTaskManagerSaveData saved = Saved();
    EXPECT_EQ(saved.dailyTaskDatas.size(), 3u);
    EXPECT_EQ(saved.lastFetchYear, 2026);
    EXPECT_EQ(saved.lastFetchMonth, 12);
    EXPECT_EQ(saved.lastFetchDay, 24);
    SaveGame game;
    game.dailyTaskState = saved;
    EXPECT_EQ(SaveCodec::Validate(game), "");
}

// Saved is called with no Load before it, so what the manager holds after Init alone must already
// pass validation.
TEST_F(DailyTaskManagerTest, ARecordAskedForBeforeAnyLoadIsStillWritable) {
    SaveGame game;
    game.dailyTaskState = Saved();
    EXPECT_EQ(SaveCodec::Validate(game), "");
}

// Starting at 23:59:58, 60 frames bring the clock to about 23:59:59, where the progress must still
// be 3. Another 70 frames, about 1.17 seconds, carry it past midnight and leave room for one check
// of a watch that looks once a second. In the last case the date is changed by hand between the
// two stretches.
TEST_F(DailyTaskManagerTest, TheDateWatchRenewsTheTasksWithinASecondOfADateChange) {
    struct Case {
        const char* before;
        const char* after; ///< set while running; null: reached by the frames' own time
    };
    const Case cases[] = {
        {"2026-12-24T23:59:58", nullptr},  // midnight
        {"2026-12-31T23:59:58", nullptr},  // the year's end
        {"2026-11-30T23:59:58", nullptr},  // a month's end
        {"2026-12-24T12:00:00", "2026-12-23T12:00:00"}, // the clock put back a day
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::Clock::Set(c.before).IsOk());
        Load({});
        Raise(DailyTaskEvents::ON_KILL_MADE, 3);
        // The claim puts 30 points on the bar and marks the task finished, so the renewal has
        // something to clear in both places.
        Task(0).Complete({});
        m_Screen.claimed = true;
        Steps(60);
        ASSERT_EQ(Task(0).CurrentProgress(), 3) << c.before << ": not yet";
        // Resets are compared with the count before the change, since loading and earlier cases
        // may have added some. Exactly one more proves that the renewal isn't repeated on later
        // checks.
        const int resetsBefore = m_Screen.progressResets;
        if (c.after != nullptr) {
            ASSERT_TRUE(engine::Clock::Set(c.after).IsOk());
        }
        Steps(70);
        EXPECT_EQ(Task(0).CurrentProgress(), 0) << c.before;
        EXPECT_FALSE(Task(0).IsFinished()) << c.before;
        EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 0) << c.before;
        EXPECT_EQ(m_Screen.progressResets, resetsBefore + 1) << c.before;
        EXPECT_FALSE(m_Screen.claimed) << c.before;
        EXPECT_FLOAT_EQ(m_Screen.bar, 0.0f) << c.before;
        const engine::LocalDateTime now = engine::Clock::Now();
        const DailyTaskManagerSaveData saved = Saved();
        // Packs the date into one number, for example 20261225, so a single comparison covers
        // year, month and day.
        EXPECT_EQ(saved.lastFetchYear * 10000 + saved.lastFetchMonth * 100 + saved.lastFetchDay,
                  now.Year * 10000 + now.Month * 100 + now.Day)
            << c.before;
        Raise(DailyTaskEvents::ON_KILL_MADE);
        EXPECT_EQ(Task(0).CurrentProgress(), 1) << c.before << ": the renewed task still listens";
    }
}

// 200 frames are about 3.3 seconds of real time, enough to pass midnight from 23:59:58. With a
// time scale of 0, scaled time stands still, so the watch has to run on real time.
TEST_F(DailyTaskManagerTest, TheDateWatchGoesOnWhileTheGameIsPaused) {
    ASSERT_TRUE(engine::Clock::Set("2026-12-24T23:59:58").IsOk());
    Load({});
    Raise(DailyTaskEvents::ON_KILL_MADE);
    engine::Time::SetTimeScale(0.0f);
    Steps(200);
    // The time scale is a static setting, so it is put back before the check and doesn't leak into
    // other tests.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Task(0).CurrentProgress(), 0);
}

// The parts are 23 minus the hour, 59 minus the minute and 60 minus the second. 13:07:42 gives 10,
// 52 and 18, and midnight itself gives 23, 59 and 60, so the seconds show 60 where a usual clock
// would show 00. The screen is closed here, so a load writes the countdown even then.
TEST_F(DailyTaskManagerTest, TheCountdownRunsToMidnightWithSecondsFromSixtyDownToOne) {
    struct Case {
        const char* now;
        const char* hours;
        const char* minutes;
        const char* seconds;
    };
    const Case cases[] = {
        {"2026-12-24T23:59:59", "00", "00", "01"},
        {"2026-12-25T00:00:00", "23", "59", "60"},
        {"2026-12-25T13:07:42", "10", "52", "18"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::Clock::Set(c.now).IsOk());
        Load({});
        EXPECT_EQ(m_Screen.hours, c.hours) << c.now;
        EXPECT_EQ(m_Screen.minutes, c.minutes) << c.now;
        EXPECT_EQ(m_Screen.seconds, c.seconds) << c.now;
    }
}

TEST_F(DailyTaskManagerTest, AnOpenScreenCountsDownEachSecondAClosedOneOnlyRemembersTheTime) {
    ASSERT_TRUE(engine::Clock::Set("2026-12-24T10:20:00").IsOk());
    Load({});
    // The load itself writes the countdown once or more, so later updates are counted from here.
    const int loadUpdates = m_Screen.clockUpdates;
    // 130 frames are about 2.17 seconds and hold two ticks, each passing the hour and minute to
    // the closed screen.
    Steps(130);
    EXPECT_EQ(m_Screen.clockUpdates, loadUpdates) << "closed";
    EXPECT_EQ(m_Screen.clockValueUpdates, 2);
    EXPECT_EQ(m_Screen.rememberedHour, 10);
    EXPECT_EQ(m_Screen.rememberedMinute, 20);

    m_Screen.open = true;
    // In all 191 frames have run, about 3.18 seconds, so the third tick falls at 10:20:03 and
    // shows 60 - 3 = 57.
    Steps(61);
    EXPECT_EQ(m_Screen.clockUpdates, loadUpdates + 1);
    EXPECT_EQ(m_Screen.seconds, "57");
}

// The screen for another device is added last and still isn't chosen, so the search has to skip it
// and go back to the one before. Removing that one brings the fixture's own screen back.
TEST_F(DailyTaskManagerTest, TheScreenIsTheLastOneAddedForThisDevice) {
    FakeTaskScreen otherDevice(false);
    FakeTaskScreen later;
    m_Manager->AddTaskScreen(later);
    m_Manager->AddTaskScreen(otherDevice);
    EXPECT_EQ(m_Manager->TaskCanvas(), &later);
    m_Manager->RemoveTaskScreen(later);
    EXPECT_EQ(m_Manager->TaskCanvas(), &m_Screen);
    // Both extra screens are locals, so they leave the manager before they go out of scope.
    m_Manager->RemoveTaskScreen(otherDevice);
}

// With no screen to hold the flag for the bar prize, the manager must keep the loaded value itself
// and save it again. The record has 2 kills, so one more completes task 0, and its 30 points on
// top of 80 are capped at 100.
TEST_F(DailyTaskManagerTest, WithoutAScreenTheDayStillRunsAndKeepsTheBarPrizeFlag) {
    m_Manager->RemoveTaskScreen(m_Screen);
    ASSERT_EQ(m_Manager->TaskCanvas(), nullptr);
    Load(SavedOn(2026, 12, 24, true));
    Steps(130);
    EXPECT_TRUE(Saved().hasClaimed);
    Raise(DailyTaskEvents::ON_KILL_MADE);
    Task(0).Complete({});
    EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 100);
}

// 30 + 80 would make 110, but the bar stops at 100. The second claim is accepted and saved all the
// same.
TEST_F(DailyTaskManagerTest, ClaimsOfThirtyAndEightyFillTheBarToAHundredNotMore) {
    Load({});
    Raise(DailyTaskEvents::ON_KILL_MADE, 3);
    Raise(DailyTaskEvents::ON_WAVE_CLEARED, 2);
    Task(0).Complete({});
    EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 30);
    Task(1).Complete({});
    EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 100);
    EXPECT_FLOAT_EQ(m_Manager->DailyTaskCompletedBarProgressPercentage(), 1.0f);
    EXPECT_FLOAT_EQ(m_Screen.bar, 1.0f);
    EXPECT_EQ(m_SaveRequests, 2) << "each claim is saved at once";
    EXPECT_EQ(Saved().dailyTaskCompletedBarProgress, 100);
}

TEST_F(DailyTaskManagerTest, ASavedBarOutsideItsRangeIsClamped) {
    DailyTaskManagerSaveData record = SavedOn(2026, 12, 24);
    record.dailyTaskCompletedBarProgress = 250;
    Load(record);
    EXPECT_EQ(m_Manager->DailyTaskCompletedBarProgress(), 100);
}

TEST_F(DailyTaskManagerTest, TheGamesEventsAdvanceTheirTasks) {
    engine::Resources::SetStrict(false);
    EnemyModels::Load();
    Load({});
    std::vector<std::string> raised;
    std::vector<EventSubscription> listeners;
    // Listens to every task event in the list, so an event raised by mistake would show up in the
    // comparison as well. The name is captured by value because the loop variable changes, while
    // raised is declared before the subscriptions and so outlives them.
    for (const std::string_view name : DailyTaskEvents::VALUES) {
        listeners.push_back(EventManager::Subscribe<>(name, [&raised, name] { raised.emplace_back(name); }));
    }
    Zombie& zombie = EnemyModels::BuildZombie(nullptr);
    WeaponInfo* first = WeaponInfo::Find(1);
    WeaponInfo* second = WeaponInfo::Find(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::unique_ptr<Weapon> held = WeaponFactory::CreateWeapon(*first);
    const std::unique_ptr<Weapon> other = WeaponFactory::CreateWeapon(*second);

    // Six game events are raised, and exactly one task event must follow from each, in the same
    // order.
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, 0);
    EventManager::NotifyEvent<std::string>(AdEvents::REWARDED_AD_WATCHED, "weapon_purchase");
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_FIRED, *held);
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 1);
    EventManager::NotifyWeaponPurchaseCompleteEvent(*second, true);
    const std::vector<std::string> expected{"ON_KILL_MADE",    "ON_WAVE_CLEARED", "ON_REWARDED_AD_WATCHED",
                                            "ON_BULLET_FIRED", "ON_WAVE_STARTED", "ON_WEAPON_PURCHASED"};
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(Task(2).CurrentProgress(), 1) << "the advert task";

    // Emptied so that the equip events are judged on their own. The sequence is held, held, other,
    // held: the first sets the starting weapon, the second repeats it, and the last two are
    // changes, which makes two events.
    raised.clear();
    // The load's equip is no change, nor is the same weapon again; another one is.
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *held);
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *held);
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *other);
    EventManager::NotifyEvent<Weapon&>(GunEvents::GUN_EQUIPPED, *held);
    EXPECT_EQ(raised, (std::vector<std::string>{"ON_WEAPON_CHANGED", "ON_WEAPON_CHANGED"}));
}

TEST_F(DailyTaskManagerTest, AnAdvertWatchedToItsEndCountsAfterItsRewardAndOneSkippedDoesNot) {
    Load({});
    // Added to the manager's own scene object, so the scene owns it and it goes away with the
    // engine.
    InstantAdvert& advert = m_Manager->GetSceneObject().AddComponent<InstantAdvert>();
    Managers::AdService = &advert;
    std::vector<std::string> order;
    const EventSubscription watched = EventManager::Subscribe<std::string>(
        AdEvents::REWARDED_AD_WATCHED, [&order](const std::string& placement) { order.push_back("watched " + placement); });
    const auto reward = [&order](AdResult result) { order.push_back(std::string("reward ") + std::string(ToString(result))); };

    // A skipped advert still calls the reward callback with SKIPPED, but raises no watched event
    // and leaves the task at 0.
    advert.result = AdResult::SKIPPED;
    RequestRewardedAd("second_chance", reward);
    EXPECT_EQ(Task(2).CurrentProgress(), 0);
    advert.result = AdResult::WATCHED;
    RequestRewardedAd("weapon_purchase", reward);
    EXPECT_EQ(Task(2).CurrentProgress(), 1);
    // The order matters: the reward is handed out first and the watched event follows, so its
    // listeners run after the reward is in place.
    const std::vector<std::string> expected{"reward SKIPPED", "reward WATCHED", "watched weapon_purchase"};
    EXPECT_EQ(order, expected);
    // The advert is destroyed with the scene in TearDown, so the registry must let go of it first.
    Managers::AdService.Reset();
}

// If the second Init added its listeners on top of the first ones, a single cleared wave would
// count as 2.
TEST_F(DailyTaskManagerTest, AnotherInitListensOnceToTheGamesEvents) {
    Load({});
    m_Manager->StartRoutine(m_Manager->Init());
    Steps(3);
    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, 0);
    EXPECT_EQ(Task(1).CurrentProgress(), 1);
}

TEST_F(DailyTaskManagerTest, TheDeveloperKeyLCountsAKill) {
    Load({});
    // The key is down for one frame and released for the next, so the press counts once and no
    // held key is left in the input state.
    engine::Input::InjectKey(engine::KeyCode::L, true);
    Steps(1);
    engine::Input::InjectKey(engine::KeyCode::L, false);
    Steps(1);
    EXPECT_EQ(Task(0).CurrentProgress(), 1);
}

// The slot is filled before the kills, so the 2/3 it shows must come from the task updating it on
// each event. The open state of the screen plays no part in that.
TEST_F(DailyTaskManagerTest, ATaskCountsWhileItsScreenIsClosed) {
    Load({});
    FakeTaskSlot slot;
    Task(0).PutIntoSlot(slot);
    ASSERT_FALSE(m_Screen.open);
    Raise(DailyTaskEvents::ON_KILL_MADE, 2);
    EXPECT_EQ(Task(0).CurrentProgress(), 2);
    EXPECT_EQ(slot.progressText, "2/3") << "its slot is up to date when the screen opens";
}

} // namespace
} // namespace bulwark::test
