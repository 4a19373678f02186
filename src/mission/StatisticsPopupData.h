#pragma once

#include "core/EventTracer.h"
#include "mission/StatisticsSaveData.h"

#include <functional>

namespace bulwark {

/// The end-of-stage statistics panel's request (StatisticsPopup.StatisticsPopupData), payload of
/// "UI_TRIGGER_STAGE_STATS_POPUP": a copy of the stage counters and what confirming does.
struct StatisticsPopupData {
    StageStatistic stageStats;
    std::function<void()> confirmationCallback;
};

inline void WriteTraceValue(TraceWriter& writer, const StatisticsPopupData& popup) {
    writer.BeginObject();
    writer.Key("zombieKilled");
    writer.Int(popup.stageStats.zombieKilled);
    writer.Key("bossKilled");
    writer.Int(popup.stageStats.bossKilled);
    writer.Key("headshotCount");
    writer.Int(popup.stageStats.headshotCount);
    writer.Key("moneyGained");
    writer.Int(popup.stageStats.moneyGained);
    writer.Key("stageReward");
    writer.Int(popup.stageStats.stageReward);
    writer.EndObject();
}

} // namespace bulwark
