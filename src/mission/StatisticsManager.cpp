/*
 * Keeps two tallies fed by the same game events: one for the current stage, one for the whole
 * game. Init subscribes the handlers, which pass kills and hits to the counting methods, and those
 * raise both tallies together. Clearing the stage tally therefore loses nothing from the totals.
 * Saving packs both into one record, and loading replaces both.
 */
#include "mission/StatisticsManager.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Boss.h"
#include "enemies/Zombie.h"
#include "mission/StatisticsPopupData.h"

#include "engine/platform/Log.h"

#include <optional>

namespace bulwark {

namespace {

// Accepts any type with these four counters; the stage reward is not logged.
template <typename Stats>
void LogStageCounters(std::string_view prefix, const Stats& stats) {
    engine::Log::Info("{}{} {} {} {}", prefix, stats.zombieKilled, stats.bossKilled, stats.headshotCount,
                      stats.moneyGained);
}

} // namespace

engine::Routine StatisticsManager::Init() {
    m_Status = ManagerStatus::LOADING;
    // Guards against a repeated Init, since a second set of handlers would count each event twice.
    if (!m_Subscriptions) {
        m_Subscriptions = {
            EventManager::Subscribe(ZombieEvents::ZOMBIE_KILLED, this, &StatisticsManager::OnZombieKilled),
            EventManager::Subscribe<Zombie::ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT,
                                                           [this](const Zombie::ZombieHitInfo& hit) {
                                                               CountHit(hit.isChar, hit.bodyPart == BodyPart::HEAD);
                                                           }),
            EventManager::Subscribe(ZombieEvents::BOSS_KILLED, this, &StatisticsManager::OnBossKilled),
            EventManager::Subscribe(UIEvents::UI_TRIGGER_STAGE_STATS_POPUP, this, &StatisticsManager::OnStatsPopup),
            EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &StatisticsManager::OnAbortGame),
        };
    }
    m_Status = ManagerStatus::STARTED;
    co_return;
}

// The handlers hold a pointer to this object, so they are released before it goes away.
void StatisticsManager::OnDestroy() { m_Subscriptions.Reset(); }

std::any StatisticsManager::GetData() {
    LogStageCounters("Stats save : ", stageStats);
    return StatisticsSaveData{generalStats, stageStats};
}

engine::Routine StatisticsManager::UpdateData(std::any data) {
    std::optional<StatisticsSaveData> record;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a plain
    // record and an optional one can be tried in turn.
    if (const auto* plain = std::any_cast<StatisticsSaveData>(&data)) {
        record = *plain;
    } else if (const auto* optional = std::any_cast<std::optional<StatisticsSaveData>>(&data)) {
        record = *optional;
    }
    // Reached for an empty optional, an empty value or any other type; both tallies restart at
    // zero.
    if (!record) {
        stageStats = {};
        generalStats = {};
        co_return;
    }
    stageStats = record->stageStats;
    generalStats = record->generalStats;
    LogStageCounters("Stats loads : ", record->stageStats);
    co_return;
}

// Adds to the money but overwrites the recorded reward: with 120 from kills, a reward of 50 gives
// moneyGained 170 and stageReward 50. A second call would add its amount again.
void StatisticsManager::SetStageReward(int stageReward) {
    stageStats.moneyGained += stageReward;
    stageStats.stageReward = stageReward;
}

void StatisticsManager::UpdateGeneralStats() { ResetStageStats(); }

void StatisticsManager::CountZombieKill(int killReward) {
    ++stageStats.zombieKilled;
    ++generalStats.zombieKilled;
    stageStats.moneyGained += killReward;
    generalStats.moneyGained += killReward;
}

void StatisticsManager::CountBossKill(int killReward) {
    ++stageStats.bossKilled;
    ++generalStats.bossKilled;
    stageStats.moneyGained += killReward;
    generalStats.moneyGained += killReward;
}

void StatisticsManager::CountHit(bool isChar, bool isHead) {
    // Only the player's own head shots count; turret head shots do not.
    if (isChar && isHead) {
        ++stageStats.headshotCount;
        ++generalStats.headshotCount;
    }
}

void StatisticsManager::OnZombieKilled(Zombie& zombie) { CountZombieKill(zombie.KillReward()); }

void StatisticsManager::OnBossKilled(Boss& boss) { CountBossKill(boss.KillReward()); }

// The popup carries its own copy of the counters, so clearing them here does not change what it
// shows.
void StatisticsManager::OnStatsPopup(StatisticsPopupData /*popup*/) { ResetStageStats(); }

void StatisticsManager::OnAbortGame() { ResetStageStats(); }

} // namespace bulwark
