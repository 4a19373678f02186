/*
 * Keeps the lifetime counters behind the achievements and the number of levels claimed in each
 * track. Init fills the getter table and subscribes to game events; the handlers then raise
 * increase events with an old and a new value, which the tracks use to notice a reached goal.
 * GetData and UpdateData copy the state to and from the save record. Claimed levels come in
 * through UpdateAchievementTrackLevel when a track pays its prize.
 */
#include "progression/AchievementManager.h"

#include "core/EventManager.h"
#include "core/MathUtils.h"
#include "core/events/AchievementEvents.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/TurretEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Zombie.h"
#include "progression/AchievementTrack.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/TypeName.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/routine/Routine.h"

#include <algorithm>
#include <stdexcept>

namespace bulwark {
namespace {

constexpr std::size_t TRACK_COUNT = static_cast<std::size_t>(AchievementIdentifier::COUNT);

/// Raises `name` with (old, new), then stores new: the listeners read the old value through the getter.
void RaiseThenStore(std::string_view name, std::int32_t& counter, std::int32_t value) {
    // With 4 kills stored, the event carries (4, 5) while GetKillCount still answers 4; a listener
    // that needs the new value must take it from the payload.
    EventManager::NotifyEvent<int, int>(name, counter, value);
    counter = value;
}

/// Stores new, then raises `name` with (old, new).
void StoreThenRaise(std::string_view name, std::int32_t& counter, std::int32_t value) {
    const std::int32_t old = counter;
    counter = value;
    EventManager::NotifyEvent<int, int>(name, old, value);
}

} // namespace

engine::Routine AchievementManager::Init() {
    m_Status = ManagerStatus::LOADING;
    co_await engine::NextFrame();
    // The order is that of AchievementIdentifier, since the table is indexed by its value: KILL is
    // 1 and finds the second entry. The lambdas hold this manager's address, so a copy of a getter
    // must not be called after the manager is gone.
    m_Getters = {
        [this] { return GetMaxLevelAchieved(); },   [this] { return m_KillCount; },
        [this] { return m_TotalEarnedChip; },       [this] { return m_TotalSpentChip; },
        [this] { return m_MaxChipEarnedInOneGo; },  [this] { return m_MaxChipHeldAtOnce; },
        [this] { return m_WeaponBuyCount; },        [this] { return m_TurretBuyCount; },
        [this] { return m_TurretUpgradeCount; },    [this] { return m_TurretSellCount; },
    };
    // Drops earlier subscriptions first, so that a repeated Init does not count an event twice.
    m_Subscriptions.clear();
    m_Subscriptions.push_back(EventManager::Subscribe(MissionEvents::ON_REACHED_MAX_WAVE_CHANGED, this,
                                                      &AchievementManager::OnReachedMaxWaveChanged));
    m_Subscriptions.push_back(
        EventManager::Subscribe(ZombieEvents::ZOMBIE_KILLED, this, &AchievementManager::OnZombieKilled));
    m_Subscriptions.push_back(
        EventManager::Subscribe(EconomyEvents::MONEY_AMOUNT_CHANGED, this, &AchievementManager::OnMoneyAmountChanged));
    m_Subscriptions.push_back(
        EventManager::Subscribe(GunEvents::GUN_PURCHASED, this, &AchievementManager::OnGunPurchased));
    m_Subscriptions.push_back(
        EventManager::Subscribe(TurretEvents::TURRET_PURCHASED, this, &AchievementManager::OnTurretPurchased));
    m_Subscriptions.push_back(
        EventManager::Subscribe(TurretEvents::TURRET_UPGRADED, this, &AchievementManager::OnTurretUpgraded));
    m_Subscriptions.push_back(
        EventManager::Subscribe(TurretEvents::TURRET_SOLD, this, &AchievementManager::OnTurretSold));
    engine::Log::Info("Achievement Manager Started");
    // Set last, so STARTED means that the getters and subscriptions are in place.
    m_Status = ManagerStatus::STARTED;
}

// A snapshot of the stored fields. m_MaxReachedLevel is what gets saved for the furthest level,
// while the LEVEL getter asks m_MaxLevelSource.
std::any AchievementManager::GetData() {
    AchievementSaveData data;
    data.maxReachedLevel = m_MaxReachedLevel;
    data.totalSpentChip = m_TotalSpentChip;
    data.totalEarnedChip = m_TotalEarnedChip;
    data.maxChipEarnedInOneGo = m_MaxChipEarnedInOneGo;
    data.maxChipHeldAtOnce = m_MaxChipHeldAtOnce;
    data.killCount = m_KillCount;
    data.weaponBuyCount = m_WeaponBuyCount;
    data.turretBuyCount = m_TurretBuyCount;
    data.turretUpgradeCount = m_TurretUpgradeCount;
    data.turretSellCount = m_TurretSellCount;
    data.achievementLevels.assign(m_AchievementTrackLevels.begin(), m_AchievementTrackLevels.end());
    return data;
}

engine::Routine AchievementManager::UpdateData(std::any data) {
    if (!data.has_value()) {
        co_return; // no record: every counter and level starts at 0
    }
    // The pointer form of any_cast returns null on a wrong type instead of throwing, which lets
    // the error name the type it found.
    const auto* record = std::any_cast<AchievementSaveData>(&data);
    if (record == nullptr) {
        throw std::invalid_argument("AchievementManager.AchievementSaveData: the record is a " +
                                    engine::ReadableTypeName(data.type()));
    }
    m_MaxReachedLevel = record->maxReachedLevel;
    m_TotalSpentChip = record->totalSpentChip;
    m_TotalEarnedChip = record->totalEarnedChip;
    m_MaxChipEarnedInOneGo = record->maxChipEarnedInOneGo;
    m_MaxChipHeldAtOnce = record->maxChipHeldAtOnce;
    m_KillCount = record->killCount;
    m_WeaponBuyCount = record->weaponBuyCount;
    m_TurretBuyCount = record->turretBuyCount;
    m_TurretUpgradeCount = record->turretUpgradeCount;
    m_TurretSellCount = record->turretSellCount;
    const auto& levels = record->achievementLevels;
    if (levels.size() > TRACK_COUNT) {
        engine::Log::Warning("AchievementManager.AchievementSaveData.achievementLevels: {} entries, the first {} are "
                             "kept",
                             levels.size(), TRACK_COUNT);
    }
    // Cleared first, so a shorter list leaves the rest at 0: 7 saved entries leave indexes 7 to 9
    // unclaimed.
    m_AchievementTrackLevels.fill(0);
    const std::size_t kept = std::min(levels.size(), TRACK_COUNT);
    for (std::size_t index = 0; index < kept; ++index) {
        // A negative level becomes 0. The upper limit depends on the track's data, so the track
        // clamps that itself in Init.
        m_AchievementTrackLevels[index] = std::max(0, levels[index]);
    }
    co_return;
}

void AchievementManager::SetMaxLevelSource(ProgressGetter source) { m_MaxLevelSource = std::move(source); }

int AchievementManager::GetMaxLevelAchieved() const { return m_MaxLevelSource ? m_MaxLevelSource() : 0; }

AchievementManager::ProgressGetter
AchievementManager::GetCorrespondingProgressTrackerForAchievement(AchievementIdentifier identifier) const {
    // COUNT is 10 and fails the range test; a negative value turns into a huge unsigned one and
    // fails too. Before Init the entries are empty functions, so callers should test the getter
    // before calling it.
    const auto index = static_cast<std::size_t>(identifier);
    return index < TRACK_COUNT ? m_Getters[index] : ProgressGetter{};
}

int AchievementManager::GetLevelForAchievementTrack(AchievementIdentifier identifier) const {
    const auto index = static_cast<std::size_t>(identifier);
    return index < TRACK_COUNT ? m_AchievementTrackLevels[index] : 0;
}

void AchievementManager::UpdateAchievementTrackLevel(AchievementIdentifier identifier, int newLevel) {
    const auto index = static_cast<std::size_t>(identifier);
    if (index >= TRACK_COUNT) {
        engine::Log::Error("UpdateAchievementTrackLevel: identifier {} is not a track", static_cast<int>(identifier));
        return;
    }
    // Stored without a limit and without an event; the claiming track has already advanced its own
    // copy and asks for the save afterwards.
    m_AchievementTrackLevels[index] = newLevel;
}

int AchievementManager::GetNumberOfAchievementsReadyToRedeem() const {
    const auto& catalogue = AchievementTrack::Catalogue();
    // IsCompleted is also true for a finished track, which has nothing left to claim, hence the
    // last test.
    return static_cast<int>(std::count_if(catalogue.begin(), catalogue.end(), [](const auto& track) {
        return track->m_ShouldShow && track->IsCompleted() && !track->IsFinished();
    }));
}

bool AchievementManager::IsAnyAchievementReadyToReedem() const { return GetNumberOfAchievementsReadyToRedeem() > 0; }

// Clears the manager's copy alone. A track keeps the level it read in Init, so InitCatalogue has
// to run again before the tracks show the reset.
void AchievementManager::ResetAchievementLevels() { m_AchievementTrackLevels.fill(0); }

void AchievementManager::ResetAchievementValues() {
    m_TotalSpentChip = 0;
    m_TotalEarnedChip = 0;
    m_MaxChipEarnedInOneGo = 0;
    m_MaxChipHeldAtOnce = 0;
    m_KillCount = 0;
    m_WeaponBuyCount = 0;
    m_TurretBuyCount = 0;
    m_TurretUpgradeCount = 0;
    m_TurretSellCount = 0;
}

void AchievementManager::OnFrame() {
    // Developer shortcut: one more kill.
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
        CountKill();
    }
}

// ---- the counters -------------------------------------------------------------------------------

void AchievementManager::OnReachedMaxWaveChanged(int newMax) {
    // The old value sent is newMax - 1, not the stored level: reaching 5 sends (4, 5).
    EventManager::NotifyEvent<int, int>(AchievementEvents::ON_MAX_REACHED_WAVE_INCREASE, newMax - 1, newMax);
    m_MaxReachedLevel = newMax;
}

// Bosses arrive as "BOSS_KILLED", so every "ZOMBIE_KILLED" counts, whoever made the kill.
void AchievementManager::OnZombieKilled(Zombie& /*zombie*/) { CountKill(); }

void AchievementManager::CountKill() {
    // At 2147483647 the count stays put and the event carries two equal numbers, which no track
    // takes for a goal just reached.
    RaiseThenStore(AchievementEvents::ON_MAX_KILL_COUNT_INCREASE, m_KillCount, MathUtils::SaturatingAdd(m_KillCount, 1));
}

void AchievementManager::OnMoneyAmountChanged(int total, int amount) {
    // With 500 stored, a total of 620 after a gain of 120 raises (500, 620) here and adds 120 to
    // the earned sum below. A lower total leaves the record alone.
    if (total > m_MaxChipHeldAtOnce) {
        RaiseThenStore(AchievementEvents::ON_MAX_MONEY_HELD_AT_ONCE_INCREASE, m_MaxChipHeldAtOnce, total);
    }
    if (amount > 0) {
        RaiseThenStore(AchievementEvents::ON_TOTAL_EARNED_MONEY_AMOUNT_INCREASE, m_TotalEarnedChip,
                       MathUtils::SaturatingAdd(m_TotalEarnedChip, amount));
    }
    // Raised after both counters are stored, so a listener that asks the getters sees the new
    // values.
    EventManager::NotifyEvent(AchievementEvents::ON_ACHIEVEMENT_STATUS_CHANGED);
}

// Gifts count as purchases too (stage rewards, item prizes).
void AchievementManager::OnGunPurchased(WeaponInfo& /*weapon*/, bool /*isGift*/) {
    // Unlike kills and money, a purchase is stored before its event, so the getter already answers
    // the new count.
    StoreThenRaise(AchievementEvents::ON_WEAPON_BUY_COUNT_INCREASE, m_WeaponBuyCount,
                   MathUtils::SaturatingAdd(m_WeaponBuyCount, 1));
}

void AchievementManager::OnTurretPurchased(TurretInfo& /*turret*/) {
    StoreThenRaise(AchievementEvents::ON_TURRET_BUY_COUNT_INCREASE, m_TurretBuyCount,
                   MathUtils::SaturatingAdd(m_TurretBuyCount, 1));
}

void AchievementManager::OnTurretUpgraded(TurretBase& /*turret*/) {
    StoreThenRaise(AchievementEvents::ON_TURRET_UPGRADE_COUNT_INCREASE, m_TurretUpgradeCount,
                   MathUtils::SaturatingAdd(m_TurretUpgradeCount, 1));
}

void AchievementManager::OnTurretSold(TurretBase& /*turret*/) {
    StoreThenRaise(AchievementEvents::ON_TURRET_SELL_COUNT_INCREASE, m_TurretSellCount,
                   MathUtils::SaturatingAdd(m_TurretSellCount, 1));
}

} // namespace bulwark
