#include "MissionFixture.h"

#include "core/EventManager.h"
#include "enemies/ZombieHitInfo.h"
#include "mission/StatisticsPopupData.h"
#include "services/AnalyticsSender.h"

#include "engine/platform/Paths.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace bulwark::test {
namespace {

using StatisticsManagerTest = MissionFixture;

TEST_F(StatisticsManagerTest, KillsCountInBothSetsAndOnlyThePlayersHeadshotsCount) {
    m_Statistics->CountZombieKill(10);
    m_Statistics->CountBossKill(250);
    m_Statistics->CountHit(false, true); // a turret's head shot
    m_Statistics->CountHit(true, false); // the player's body shot
    m_Statistics->CountHit(true, true);
    const auto stage = m_Statistics->StageStats();
    EXPECT_EQ(stage.zombieKilled, 1);
    EXPECT_EQ(stage.bossKilled, 1);
    EXPECT_EQ(stage.headshotCount, 1);
    EXPECT_EQ(stage.moneyGained, 260);
    EXPECT_EQ(m_Statistics->GeneralStats().moneyGained, 260);
    EXPECT_EQ(m_Statistics->GeneralStats().headshotCount, 1);
}

// GAME_RESET runs Init again: the hit must still be counted once.
TEST_F(StatisticsManagerTest, ASecondInitCountsEachHitOnce) {
    m_Statistics->StartRoutine(m_Statistics->Init());
    Run(0.1f);
    EventManager::NotifyEvent<ZombieHitInfo>(ZombieEvents::ZOMBIE_HIT,
                                             ZombieHitInfo(10, BodyPart::HEAD, engine::Vec3(0.0f), true));
    EXPECT_EQ(m_Statistics->StageStats().headshotCount, 1);
}

TEST_F(StatisticsManagerTest, ThePopupAndTheAbortClearTheStageCountersButNotTheGeneralOnes) {
    m_Statistics->CountZombieKill(10);
    m_Statistics->SetStageReward(0);
    EXPECT_EQ(m_Statistics->StageStats().moneyGained, 10);
    EXPECT_EQ(m_Statistics->StageStats().stageReward, 0);

    StatisticsPopupData popup;
    popup.stageStats = m_Statistics->StageStats();
    EventManager::NotifyEvent<StatisticsPopupData>("UI_TRIGGER_STAGE_STATS_POPUP", popup);
    EXPECT_EQ(m_Statistics->StageStats(), StageStatistic{});
    EXPECT_EQ(popup.stageStats.zombieKilled, 1);
    EXPECT_EQ(m_Statistics->GeneralStats().zombieKilled, 1);

    m_Statistics->CountZombieKill(5);
    EventManager::NotifyEvent("ABORT_GAME");
    EXPECT_EQ(m_Statistics->StageStats(), StageStatistic{});
    EXPECT_EQ(m_Statistics->GeneralStats().zombieKilled, 2);
}

TEST_F(StatisticsManagerTest, AMidStageSaveRestoresBothSetsAndNoSaveZeroesThem) {
    m_Statistics->CountZombieKill(7);
    m_Statistics->CountHit(true, true);
    const auto saved = std::any_cast<StatisticsSaveData>(m_Statistics->GetData());

    m_Statistics->StartRoutine(m_Statistics->UpdateData({}));
    EXPECT_EQ(m_Statistics->StageStats(), StageStatistic{});
    EXPECT_EQ(m_Statistics->GeneralStats(), GeneralStatistics{});

    m_Statistics->StartRoutine(m_Statistics->UpdateData(saved));
    EXPECT_EQ(m_Statistics->StageStats().zombieKilled, 1);
    EXPECT_EQ(m_Statistics->StageStats().moneyGained, 7);
    EXPECT_EQ(m_Statistics->GeneralStats().headshotCount, 1);
}

class AnalyticsTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        m_Folder = std::filesystem::temp_directory_path() /
                   ("bulwark_analytics_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Folder);
        ASSERT_TRUE(engine::Paths::SetDataDir(m_Folder));
        m_Engine->CreateObject("AnalyticsSender").AddComponent<AnalyticsSender>();
    }
    void TearDown() override {
        MissionFixture::TearDown();
        engine::Paths::Reset();
        std::filesystem::remove_all(m_Folder);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_Folder / AnalyticsSender::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    std::filesystem::path m_Folder;
};

TEST_F(AnalyticsTest, StartingAndLosingStageThreeWritesItsEventsWithOneBasedNumbers) {
    MakeTable({1, 1, 1});
    m_Mission->DebugPlayStage(2);
    Run(5.5f);
    EventManager::NotifyEvent<int>("ATTACK_BASE", 100);
    EventManager::NotifyEvent<int>("ATTACK_BASE", 100); // the fallen base reports no second loss
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "level_start"}, {"params", {{"level", 3}}}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "level_finish"}, {"params", {{"level", 3}, {"result", "lose"}}}}));
}

TEST_F(AnalyticsTest, ClearingAStageReportsAWin) {
    MakeTable({1, 1});
    m_Mission->DebugPlayStage(1);
    Run(5.5f);
    ClearCurrentWave();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["params"]["level"], 2);
    EXPECT_EQ(lines[1]["params"]["result"], "win");
}

} // namespace
} // namespace bulwark::test
