/*
 * Checks the shipped campaign data: the stages' waves and rewards, and the map that places them.
 * Each test gets a fresh engine with a StageController that supplies the stages, and the second
 * test also loads the map as a scene and compares it with them. Caches and event listeners outlive
 * an engine, so TearDown clears them between tests.
 */
#include "core/EventManager.h"
#include "mission/BossGameMode.h"
#include "mission/DefaultGameMode.h"
#include "mission/StageController.h"
#include "mission/StageMapLayout.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace bulwark::test {
namespace {

class CampaignContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        engine::Resources::SetStrict(true); // unknown fields are errors here
        m_Engine = std::make_unique<engine::Engine>();
        m_Stages = &m_Engine->CreateObject("Stages").AddComponent<StageController>();
    }
    void TearDown() override {
        // Destroys the controller along with its scene object, before the caches are emptied;
        // m_Stages must not be used afterwards.
        m_Engine.reset();
        engine::Resources::ClearCache();
        StageMapLayout::ClearCache();
        EventManager::ResetForTesting();
    }
    std::unique_ptr<engine::Engine> m_Engine;
    StageController* m_Stages = nullptr;
};

TEST_F(CampaignContentTest, TenOrMoreStagesOfThreeToSixWavesGrowHarderAndPayMore) {
    // Fatal, because the checks after the loop index the first and the last stage.
    ASSERT_GE(m_Stages->StageCount(), 10);
    // Starting from zero makes the first stage prove a positive reward and at least some zombies;
    // after that both values must strictly rise.
    int previousReward = 0;
    double previousAverage = 0.0;
    int bossWaves = 0;
    for (int i = 0; i < m_Stages->StageCount(); ++i) {
        const auto& stage = m_Stages->GetStageDataFromIndex(i);
        EXPECT_GE(stage.waveDatas.size(), 3u) << "stage " << i;
        EXPECT_LE(stage.waveDatas.size(), 6u) << "stage " << i;
        EXPECT_GT(stage.stageReward, previousReward) << "stage " << i;
        previousReward = stage.stageReward;
        double zombies = 0.0;
        for (const WaveData& wave : stage.waveDatas) {
            ASSERT_NE(wave.gameMode, nullptr);
            EXPECT_FALSE(wave.waveZombieType.empty());
            EXPECT_LT(wave.blockedSpawnDirections.size(), 4u);
            zombies += static_cast<double>(wave.waveZombieType.size());
            bossWaves += dynamic_cast<const BossGameMode*>(wave.gameMode.get()) != nullptr ? 1 : 0;
        }
        // Difficulty is zombies per wave, so extra waves alone do not count: 15 zombies in 5 waves
        // average 3 and would fail after a stage with 12 in 3, which averages 4.
        const double average = zombies / static_cast<double>(stage.waveDatas.size());
        EXPECT_GT(average, previousAverage) << "stage " << i << " is not harder than the one before";
        previousAverage = average;
    }
    // Counted over the whole campaign, not per stage.
    EXPECT_GE(bossWaves, 2);
    EXPECT_FALSE(m_Stages->GetStageDataFromIndex(0).waveDatas[0].blockedSpawnDirections.empty())
        << "early stages keep some directions closed";
    EXPECT_TRUE(m_Stages->GetStageDataFromIndex(m_Stages->StageCount() - 1).waveDatas[0].blockedSpawnDirections.empty());
}

TEST_F(CampaignContentTest, TheMapLayoutHoldsEveryStageApartWithItsStatueAndBossPoints) {
    const StageMapLayout& layout = StageMapLayout::Get();
    ASSERT_EQ(static_cast<int>(layout.stages.size()), m_Stages->StageCount());
    // Visits each pair of stages once.
    for (std::size_t i = 0; i < layout.stages.size(); ++i) {
        for (std::size_t j = i + 1; j < layout.stages.size(); ++j) {
            EXPECT_GE(glm::distance(layout.stages[i].stageCenter, layout.stages[j].stageCenter), 0.1f);
        }
    }
    // The builder has to be registered under the name before a scene of that name is loaded.
    m_Engine->RegisterSceneBuilder("Map", &StageMapLayout::Build);
    auto operation = m_Engine->LoadSceneAdditive("Map");
    // Loading completes over engine steps. The limit of ten turns a stalled load into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 10 && !operation.IsDone(); ++i) {
        m_Engine->Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(operation.IsDone());
    engine::SceneObject* platform = m_Engine->Find("GamePlatform");
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform->Find("SkyDome"), nullptr);
    EXPECT_NE(m_Engine->Find("MenuCamera"), nullptr);
    // The names come from the layout's own functions, so the check follows any change in how they
    // are formed.
    for (int i = 0; i < m_Stages->StageCount(); ++i) {
        EXPECT_NE(platform->Find("BossPoints/" + StageMapLayout::BossStartPointName(i)), nullptr);
        EXPECT_NE(platform->Find("BossPoints/" + StageMapLayout::BossTargetPointName(i)), nullptr);
    }
    // Statues wait inactive; the controller finds them anyway.
    m_Stages->SetStatuePositions();
    const auto& first = m_Stages->GetStageDataFromIndex(0);
    // Fatal, since the next line goes through the statue.
    ASSERT_NE(first.statue.Get(), nullptr);
    EXPECT_FALSE(first.statue->ActiveSelf());
}

} // namespace
} // namespace bulwark::test
