/*
 * Feeds the achievement manager with game events and save records and checks what it counts,
 * announces and stores. The fixture listens to the achievement events and writes each one into
 * `m_Raised`, so tests can compare the exact sequence as text. Where the order of storing and
 * announcing matters, a second listener reads the counter while the event is being raised. Save
 * records go in through `UpdateData` and come back through `GetData`, with no frame stepped in
 * between, so the store has to happen within the `StartRoutine` call.
 */
#include "AchievementFixture.h"

#include "core/LogCapture.h"
#include "core/events/AchievementEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Boss.h"
#include "enemies/Zombie.h"
#include "turrets/DiscreteFiringTurret.h"
#include "turrets/TurretInfo.h"

#include "engine/input/Input.h"

#include <limits>

namespace bulwark::test {
namespace {

/// What was raised, in order: "NAME old new" for the counter events, the name alone otherwise.
class AchievementManagerTest : public AchievementFixture {
protected:
    void SetUp() override {
        // Has to come first: the base resets the event manager and creates the
        // `AchievementManager`, so listeners added earlier would not survive.
        AchievementFixture::SetUp();
        for (const std::string_view name : AchievementEvents::VALUES) {
            // This event carries no arguments and needs a handler without parameters.
            // `ON_ACHIEVEMENT_UNLOCKED` fits neither form and is left out, so it never appears in
            // `m_Raised`.
            if (name == AchievementEvents::ON_ACHIEVEMENT_STATUS_CHANGED) {
                EventManager::AddListener(name, this, HandlerId{1}, [this, name] { m_Raised.emplace_back(name); });
            } else if (name != AchievementEvents::ON_ACHIEVEMENT_UNLOCKED) {
                // `name` is captured by value because the loop variable is gone by the time the
                // event is raised.
                EventManager::AddListener<int, int>(name, this, HandlerId{1}, [this, name](int previous, int current) {
                    m_Raised.push_back(std::string(name) + " " + std::to_string(previous) + " " + std::to_string(current));
                });
            }
        }
    }

    engine::SceneObject& NewObject() { return m_Engine->RootScene().CreateObject("Thing"); }
    // `total` is the money held after the change, `amount` the signed change itself, negative for
    // a payment.
    void Money(int total, int amount) {
        EventManager::NotifyEvent<int, int>(EconomyEvents::MONEY_AMOUNT_CHANGED, total, amount);
    }

    // Starts empty for every test, as GoogleTest builds a new fixture object each time. Tests
    // compare the whole list, so one extra event fails them too.
    std::vector<std::string> m_Raised;
};

TEST_F(AchievementManagerTest, EveryZombieKillCountsAnnouncedBeforeTheStoreButBossesDoNot) {
    int killsSeenByListener = -1;
    // A second id under the same owner keeps this listener apart from the recorder, which uses id
    // 1.
    EventManager::AddListener<int, int>(AchievementEvents::ON_MAX_KILL_COUNT_INCREASE, this, HandlerId{2},
                                        [&](int, int) { killsSeenByListener = m_Manager->GetKillCount(); });
    Zombie& zombie = NewObject().AddComponent<Zombie>();
    Boss& boss = NewObject().AddComponent<Boss>();
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    EventManager::NotifyEvent<Boss&>(ZombieEvents::BOSS_KILLED, boss);
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    EXPECT_EQ(m_Manager->GetKillCount(), 2);
    // During the second announcement the getter still returns 1 although the event already says 1
    // to 2. A listener that needs the new count must take it from the event's arguments.
    EXPECT_EQ(killsSeenByListener, 1);
    EXPECT_EQ(m_Raised, (std::vector<std::string>{"ON_MAX_KILL_COUNT_INCREASE 0 1", "ON_MAX_KILL_COUNT_INCREASE 1 2"}));
}

TEST_F(AchievementManagerTest, MoneyRaisesTheHeldMaximumFirstThenTheEarnedTotalThenTheStatus) {
    Money(500, 500);
    Money(500, 0);    // the same total: no new maximum
    Money(300, -200); // a payment: neither maximum nor earnings
    Money(900, 600);
    // The first change raises three events. The next two raise only the status, because neither
    // 500 again nor 300 beats the maximum and neither brings income. The last lifts the maximum
    // from 500 to 900 and the earnings by 600, from 500 to 1100.
    EXPECT_EQ(m_Raised, (std::vector<std::string>{
                            "ON_MAX_MONEY_HELD_AT_ONCE_INCREASE 0 500",
                            "ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE 0 500",
                            "ON_ACHIEVEMENT_STATUS_CHANGED",
                            "ON_ACHIEVEMENT_STATUS_CHANGED",
                            "ON_ACHIEVEMENT_STATUS_CHANGED",
                            "ON_MAX_MONEY_HELD_AT_ONCE_INCREASE 500 900",
                            "ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE 500 1100",
                            "ON_ACHIEVEMENT_STATUS_CHANGED",
                        }));
    EXPECT_EQ(m_Manager->GetMaxChipHeldAtOnce(), 900);
    EXPECT_EQ(m_Manager->GetTotalEarnedChip(), 1100);
    // The payment of 200 leaves this at zero: a negative money change alone is not booked as
    // spending.
    EXPECT_EQ(m_Manager->GetTotalSpentChip(), 0);
}

TEST_F(AchievementManagerTest, PurchasesGiftsAndTurretWorkCountAnnouncedAfterTheStore) {
    int weaponsSeenByListener = -1;
    EventManager::AddListener<int, int>(AchievementEvents::ON_WEAPON_BUY_COUNT_INCREASE, this, HandlerId{2},
                                        [&](int, int) { weaponsSeenByListener = m_Manager->GetWeaponBuyCount(); });
    WeaponInfo& weapon = *WeaponInfo::FindByAssetName("Hornet9");
    EventManager::NotifyWeaponPurchaseCompleteEvent(weapon, false);
    EventManager::NotifyWeaponPurchaseCompleteEvent(weapon, true); // a gift counts too
    TurretInfo turretInfo;
    EventManager::NotifyEvent<TurretInfo&>(TurretEvents::TURRET_PURCHASED, turretInfo);
    // One turret is enough for both events, since the counters follow the events raised and not
    // the turrets that exist. The purchase above needs no turret at all, only its info.
    TurretBase& turret = NewObject().AddComponent<DiscreteFiringTurret>();
    EventManager::NotifyEvent<TurretBase&>(TurretEvents::TURRET_UPGRADED, turret);
    EventManager::NotifyEvent<TurretBase&>(TurretEvents::TURRET_SOLD, turret);
    // The opposite order to kills: at the second purchase the listener already reads 2, the value
    // being announced.
    EXPECT_EQ(weaponsSeenByListener, 2);
    EXPECT_EQ(m_Manager->GetWeaponBuyCount(), 2);
    EXPECT_EQ(m_Manager->GetTurretBuyCount(), 1);
    EXPECT_EQ(m_Manager->GetTurretUpgradeCount(), 1);
    EXPECT_EQ(m_Manager->GetTurretSellCount(), 1);
    EXPECT_EQ(m_Raised, (std::vector<std::string>{
                            "ON_WEAPON_BUY_COUNT_INCREASE 0 1", "ON_WEAPON_BUY_COUNT_INCREASE 1 2",
                            "ON_TURRET_BUY_COUNT_INCREASE 0 1", "ON_TURRET_UPGRADE_COUNT_INCREASE 0 1",
                            "ON_TURRET_SELL_COUNT_INCREASE 0 1"}));
}

TEST_F(AchievementManagerTest, TheFurthestWaveIsAnnouncedAndKeptAndTheLevelComesFromTheMission) {
    EventManager::NotifyEvent<int>(MissionEvents::ON_REACHED_MAX_WAVE_CHANGED, 4);
    // The mission event brings only the new wave, 4; the previous value announced with it is one
    // lower, 3.
    EXPECT_EQ(m_Raised, std::vector<std::string>{"ON_MAX_REACHED_WAVE_INCREASE 3 4"});
    EXPECT_EQ(std::any_cast<AchievementSaveData>(m_Manager->GetData()).maxReachedLevel, 4);
    // The wave just stored in `maxReachedLevel` has no effect here. The level is asked from the
    // source function, and without one it is 0.
    EXPECT_EQ(m_Manager->GetMaxLevelAchieved(), 0);
    m_Manager->SetMaxLevelSource([] { return 3; });
    EXPECT_EQ(m_Manager->GetMaxLevelAchieved(), 3);
    // The tracker is a function to be called for the current progress, and it follows the same
    // source. `COUNT` names no track and yields an empty function, so callers must test the result
    // before calling it.
    EXPECT_EQ(m_Manager->GetCorrespondingProgressTrackerForAchievement(AchievementIdentifier::LEVEL)(), 3);
    EXPECT_FALSE(m_Manager->GetCorrespondingProgressTrackerForAchievement(AchievementIdentifier::COUNT));
}

TEST_F(AchievementManagerTest, CountersStopAtTheLargest32BitValue) {
    const int most = std::numeric_limits<std::int32_t>::max();
    SetCounter(&AchievementSaveData::killCount, most);
    // `SetCounter` reads the whole record, changes one field and writes it back, so the kill count
    // set just before is kept.
    SetCounter(&AchievementSaveData::totalEarnedChip, most - 10);
    Zombie& zombie = NewObject().AddComponent<Zombie>();
    EventManager::NotifyEvent<Zombie&>(ZombieEvents::ZOMBIE_KILLED, zombie);
    // The earnings have room for only 10 more, so adding 100 must stop at the limit instead of
    // wrapping to a negative number.
    Money(100, 100);
    EXPECT_EQ(m_Manager->GetKillCount(), most);
    EXPECT_EQ(m_Manager->GetTotalEarnedChip(), most);
}

TEST_F(AchievementManagerTest, TheDeveloperKeyLAddsOneKill) {
    engine::Input::InjectKey(engine::KeyCode::L, true);
    // The key is down for this frame only; the two frames after the release must not add further
    // kills.
    m_Engine->Step(FRAME);
    engine::Input::InjectKey(engine::KeyCode::L, false);
    m_Engine->Step(FRAME);
    m_Engine->Step(FRAME);
    EXPECT_EQ(m_Manager->GetKillCount(), 1);
    EXPECT_EQ(m_Raised, std::vector<std::string>{"ON_MAX_KILL_COUNT_INCREASE 0 1"});
}

TEST_F(AchievementManagerTest, TheRecordCarriesEveryCounterAndTenLevels) {
    auto fresh = std::any_cast<AchievementSaveData>(m_Manager->GetData());
    EXPECT_EQ(fresh.achievementLevels, std::vector<std::int32_t>(10, 0));

    // All the values differ so that a swapped counter shows up. The sixth is the kill count, and
    // the last level, index 9, belongs to `TURRET_SELL`.
    AchievementSaveData saved{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, {1, 2, 0, 0, 0, 0, 0, 0, 0, 3}};
    m_Manager->StartRoutine(m_Manager->UpdateData(saved));
    EXPECT_EQ(std::any_cast<AchievementSaveData>(m_Manager->GetData()), saved);
    EXPECT_EQ(m_Manager->GetKillCount(), 6);
    EXPECT_EQ(m_Manager->GetLevelForAchievementTrack(AchievementIdentifier::TURRET_SELL), 3);

    // A shorter list fills the rest with 0; no record changes nothing.
    m_Manager->StartRoutine(m_Manager->UpdateData(AchievementSaveData{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {4}}));
    // An empty `std::any` stands for no saved record, so the levels from the call before must
    // still be there.
    m_Manager->StartRoutine(m_Manager->UpdateData(std::any()));
    const auto shorter = std::any_cast<AchievementSaveData>(m_Manager->GetData());
    EXPECT_EQ(shorter.achievementLevels, (std::vector<std::int32_t>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    m_Manager->ResetAchievementLevels();
    // Loads the full record again, so that the counter reset has non-zero counters to clear and
    // levels to leave alone.
    m_Manager->StartRoutine(m_Manager->UpdateData(saved));
    m_Manager->ResetAchievementValues();
    const auto reset = std::any_cast<AchievementSaveData>(m_Manager->GetData());
    // The reached wave goes back to 1 and not to 0 like the other counters checked here.
    EXPECT_EQ(reset.maxReachedLevel, 1);
    EXPECT_EQ(reset.killCount, 0);
    EXPECT_EQ(reset.turretSellCount, 0);
    // Counters and levels are reset separately: clearing the values keeps the claimed levels until
    // `ResetAchievementLevels` is called.
    EXPECT_EQ(reset.achievementLevels[9], 3);
    m_Manager->ResetAchievementLevels();
    EXPECT_EQ(std::any_cast<AchievementSaveData>(m_Manager->GetData()).achievementLevels,
              std::vector<std::int32_t>(10, 0));
}

TEST_F(AchievementManagerTest, ALongerLevelListKeepsTheFirstTenAndSaysSo) {
    LogCapture log;
    AchievementSaveData saved;
    // The tenth entry is 2 and the surplus ones are 7, so the result shows both that the tenth is
    // kept and that nothing beyond it slips in.
    saved.achievementLevels = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 7, 7};
    m_Manager->StartRoutine(m_Manager->UpdateData(saved));
    EXPECT_EQ(std::any_cast<AchievementSaveData>(m_Manager->GetData()).achievementLevels,
              (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(log.Count("AchievementManager.AchievementSaveData.achievementLevels: 12 entries"), 1u);
}

TEST_F(AchievementManagerTest, ARecordOfAnotherTypeIsRefusedNamingTheRecord) {
    LogCapture log;
    // Gives the manager a value that differs from a fresh one; without it, a refused record could
    // not be told from one that reset the counters.
    SetCounter(&AchievementSaveData::killCount, 5);
    m_Manager->StartRoutine(m_Manager->UpdateData(std::any(42)));
    EXPECT_EQ(log.Count("AchievementManager.AchievementSaveData: the record is a int"), 1u);
    EXPECT_EQ(m_Manager->GetKillCount(), 5);
}

TEST_F(AchievementManagerTest, TheTracksReadyToClaimAreTheShownCompletedUnfinishedOnes) {
    // The catalogue has to be loaded and then initialised before tracks can be found by name or
    // counted as ready.
    AchievementTrack::LoadCatalogue(BULWARK_TEST_DATA_DIR "/Achievements");
    AchievementTrack::InitCatalogue();
    EXPECT_FALSE(m_Manager->IsAnyAchievementReadyToReedem());
    SetCounter(&AchievementSaveData::killCount, 30);
    SetCounter(&AchievementSaveData::turretSellCount, 1);
    SetCounter(&AchievementSaveData::totalSpentChip, 5); // the hidden track is never counted
    // The kills and the turret sale each complete one shown track. The spent money belongs to the
    // hidden one, which leaves the count at 2.
    EXPECT_EQ(m_Manager->GetNumberOfAchievementsReadyToRedeem(), 2);
    // Finishing the track takes it off the list although its counter still meets the goal; the
    // kill track alone keeps the last check true.
    AchievementTrack::Find("TurretSellTrack")->Complete({});
    EXPECT_EQ(m_Manager->GetNumberOfAchievementsReadyToRedeem(), 1);
    EXPECT_TRUE(m_Manager->IsAnyAchievementReadyToReedem());
}

} // namespace
} // namespace bulwark::test
