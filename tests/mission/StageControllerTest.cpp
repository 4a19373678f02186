#include "MissionFixture.h"

#include "mission/DefaultGameMode.h"

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace bulwark::test {
namespace {

using StageMathTest = MissionFixture;

TEST_F(StageMathTest, GlobalWaveIndicesMapToTheirStageAndPosition) {
    // Stages of 3, 4 and 5 waves: 12 waves in all.
    struct Case {
        int wave;
        int stage;
        int position;
    };
    const std::array<Case, 8> cases = {{
        {0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {6, 1, 3}, {7, 2, 0}, {11, 2, 4},
        {12, 2, 0}, // past the last wave: the last stage at position 0
        {40, 2, 5}, // far past: the position stops at the last stage's wave count
    }};
    for (const Case& c : cases) {
        const auto found = m_Stages->GetStageData(c.wave);
        EXPECT_EQ(found.stageIndex, c.stage) << "wave " << c.wave;
        EXPECT_EQ(found.position, c.position) << "wave " << c.wave;
    }
    EXPECT_EQ(m_Stages->RetrieveFirstWaveOfStage(0), 0);
    EXPECT_EQ(m_Stages->RetrieveFirstWaveOfStage(1), 3);
    EXPECT_EQ(m_Stages->RetrieveFirstWaveOfStage(2), 7);
    EXPECT_EQ(m_Stages->TotalWaveCount(), 12);
    EXPECT_EQ(m_Stages->GetStageIndexOfWave(6), 1);
    EXPECT_EQ(&m_Stages->RetrieveWave(8), &m_Stages->GetStageDataFromIndex(2).waveDatas[1]);
}

TEST_F(StageMathTest, CurrentPreviousAndLastWaveFollowTheMission) {
    EXPECT_EQ(m_Stages->CurrentStageData().stageIndex, 0);
    // Before the first stage comes the last one.
    EXPECT_EQ(&m_Stages->PreviousStageData(), &m_Stages->GetStageDataFromIndex(2));
    EXPECT_FALSE(m_Stages->IsLastWave());

    m_Mission->DebugSelectStage(1);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3);
    EXPECT_EQ(&m_Stages->PreviousStageData(), &m_Stages->GetStageDataFromIndex(0));
}

TEST_F(StageMathTest, StagesAreTheSameWhenTheirCentresAreCloserThanATenth) {
    StageController::StageData near;
    near.stageCenter = glm::vec3(10.05f, 0.0f, 0.0f);
    EXPECT_EQ(m_Stages->GetStageIndex(near), 1);
    StageController::StageData away;
    away.stageCenter = glm::vec3(10.2f, 0.0f, 0.0f);
    EXPECT_EQ(m_Stages->GetStageIndex(away), -1);
}

StageController::StageAssignData Assign(int waves, int minimum) {
    StageController::StageAssignData assign;
    assign.zombieD1Count = 20;
    assign.zombieD2Count = 15;
    assign.zombieD4Count = 10;
    assign.zombieD7Count = 5; // 50 in all
    assign.waveCount = waves;
    assign.minZombieCount = minimum;
    assign.spawnDirections = {SpawnDirection::NORTH};
    assign.gameMode = std::make_shared<DefaultGameMode>();
    return assign;
}

std::vector<int> Sizes(const std::vector<WaveData>& waves) {
    std::vector<int> sizes;
    for (const WaveData& wave : waves) {
        sizes.push_back(static_cast<int>(wave.waveZombieType.size()));
    }
    return sizes;
}

TEST(AssignWaveDatasTest, SizesRiseByOneAroundTheMeanAndUseEveryZombieOnce) {
    engine::Random::SetSeed(3);
    const auto assign = Assign(5, 0);
    const auto waves = StageController::BuildWaveDatas(assign);
    auto sizes = Sizes(waves);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{8, 9, 10, 11, 12}));

    std::array<int, 7> used{};
    for (const WaveData& wave : waves) {
        EXPECT_EQ(wave.blockedSpawnDirections, std::vector<SpawnDirection>{SpawnDirection::NORTH});
        EXPECT_EQ(wave.gameMode, assign.gameMode);
        for (const ZombieType type : wave.waveZombieType) {
            ++used[static_cast<std::size_t>(type)];
        }
    }
    EXPECT_EQ(used, (std::array<int, 7>{20, 15, 0, 10, 0, 0, 5}));
}

TEST(AssignWaveDatasTest, AMinimumRaisesSmallWavesAndTakesTheDifferenceFromLargeOnes) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::SetSeed(seed);
        const auto sizes = Sizes(StageController::BuildWaveDatas(Assign(5, 10)));
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), 50) << "seed " << seed;
        EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 10) << "seed " << seed;
    }
    // Nothing above the minimum to take from: the waves stay at the minimum and fill what there is.
    engine::Random::SetSeed(1);
    const auto sizes = Sizes(StageController::BuildWaveDatas(Assign(5, 30)));
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), 50);
}

TEST_F(StageMathTest, AssignWaveDatasReplacesOnlyTheWavesOfItsStage) {
    const int reward = m_Stages->GetStageDataFromIndex(1).stageReward;
    m_Stages->AssignWaveDatas([] {
        auto assign = Assign(6, 0);
        assign.stageIndex = 1;
        return assign;
    }());
    EXPECT_EQ(m_Stages->GetStageDataFromIndex(1).waveDatas.size(), 6u);
    EXPECT_EQ(m_Stages->GetStageDataFromIndex(1).stageReward, reward);
    EXPECT_EQ(m_Stages->GetStageDataFromIndex(0).waveDatas.size(), 3u);
}

TEST_F(StageMathTest, StatuesStandOnStagesBehindTheFurthestAndWaitAboveTheRest) {
    std::vector<engine::SceneObject*> statues;
    auto table = m_Stages->StageDatas();
    for (std::size_t i = 0; i < table.size(); ++i) {
        engine::SceneObject& statue = m_Engine->CreateObject("TestStatue" + std::to_string(i));
        statues.push_back(&statue);
        table[i].statueName = statue.Name();
        table[i].statue.Reset();
    }
    m_Stages->SetStageDatas(table);
    // Furthest wave 8 lies in stage 2.
    m_Mission->DebugSelectStage(2);
    MissionSaveData save;
    save.baseHealth = 100;
    save.waveIndex = 8;
    save.lastPlayedWaveIndex = 7;
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    m_Stages->SetStatuePositions();

    for (std::size_t i = 0; i < statues.size(); ++i) {
        const glm::vec3 centre = table[i].stageCenter;
        if (i < 2) {
            EXPECT_TRUE(statues[i]->ActiveSelf()) << i;
            EXPECT_EQ(statues[i]->GetTransform().Position(), centre) << i;
        } else {
            EXPECT_FALSE(statues[i]->ActiveSelf()) << i;
            EXPECT_EQ(statues[i]->GetTransform().Position(),
                      centre + glm::vec3(0.0f, StageController::STATUE_GROUND_OFFSET, 0.0f));
        }
    }
}

} // namespace
} // namespace bulwark::test
