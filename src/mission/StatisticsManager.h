#pragma once

#include "core/EventSubscription.h"
#include "core/ManagerBase.h"
#include "mission/StatisticsSaveData.h"

namespace bulwark {

class Boss;
class Zombie;
struct StatisticsPopupData;

/// Counts what the player achieves twice over: for the stage being played (shown in the
/// end-of-stage popup, then cleared) and for the whole game (kept for ever). Both are saved.
class StatisticsManager : public ManagerBase {
public:
    using StageStatistic = bulwark::StageStatistic;
    using GeneralStatistics = bulwark::GeneralStatistics;
    using StatisticsSaveData = bulwark::StatisticsSaveData;

    /// Adds the stage reward to the stage's money and records it (0 for a replayed stage).
    void SetStageReward(int stageReward);
    /// A copy of the stage counters.
    [[nodiscard]] StageStatistic StageStats() const noexcept { return stageStats; }
    [[nodiscard]] const GeneralStatistics& GeneralStats() const noexcept { return generalStats; }
    /// Resets the stage counters (nothing calls it during play).
    void UpdateGeneralStats();
    /// Clears the stage counters (stage left, popup shown, half-played stage declined).
    void ResetStageStats() { stageStats = {}; }

    /// One kill worth `killReward`, one boss kill, one hit (the event handlers call these).
    void CountZombieKill(int killReward);
    void CountBossKill(int killReward);
    void CountHit(bool isChar, bool isHead);

    engine::Routine Init() override;
    /// A StatisticsSaveData.
    [[nodiscard]] std::any GetData() override;
    /// Takes a StatisticsSaveData (or an empty value: no save, every counter 0).
    engine::Routine UpdateData(std::any data) override;

protected:
    void OnDestroy() override;

private:
    void OnZombieKilled(Zombie& zombie);
    void OnBossKilled(Boss& boss);
    void OnStatsPopup(StatisticsPopupData popup);
    void OnAbortGame();

    StageStatistic stageStats;
    GeneralStatistics generalStats;
    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
