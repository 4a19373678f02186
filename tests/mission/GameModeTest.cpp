/*
 * Checks when a game mode ends its wave and when a stage constraint counts as met. Most tests play
 * a stage whose waves share one mode, run past the start of the wave, then feed the mode spawns
 * and kills by direct calls or through EventManager. The outcome is read from the recorded
 * WAVE_CLEARED events, the mode's counters and the listeners still registered. With a boss mode
 * the wave ends only when the zombies and the boss are both dead, in either order.
 */
#include "MissionFixture.h"

#include "enemies/EnemyModels.h"
#include "enemies/Zombie.h"
#include "mission/BossGameMode.h"
#include "mission/DefaultGameMode.h"
#include "mission/StageConstraint.h"

#include "engine/resources/JsonReader.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace bulwark::test {
namespace {

class GameModeTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        RecordInt("WAVE_CLEARED");
    }
    // A table whose first stage has two waves of `zombies` run by `mode`.
    void UseMode(const std::shared_ptr<GameMode>& mode, int zombies) {
        MakeTable({2, 3}, zombies);
        auto table = m_Stages->StageDatas();
        for (WaveData& wave : table[0].waveDatas) {
            // Both waves hold the same instance, so whatever the mode keeps from the first wave is
            // still in it when the second one starts.
            wave.gameMode = mode;
        }
        m_Stages->SetStageDatas(table);
    }
};

TEST_F(GameModeTest, TheLastKillOfATwelveZombieWaveEndsItExactlyOnce) {
    const auto mode = std::make_shared<DefaultGameMode>();
    UseMode(mode, 12);
    m_Mission->DebugPlayStage(0);
    Run(5.5f);
    ASSERT_TRUE(mode->HasListeners());
    // Spawns and kills interleave in any order; only the total counts.
    for (int i = 0; i < 12; ++i) {
        mode->OnZombieSpawned(nullptr);
        // Three kills follow the spawns with i = 2, 5, 8 and 11, so kills catch up with spawns
        // four times. Only the last time do they reach 12, and only then may the wave end.
        if (i % 3 == 2) {
            mode->OnZombieKilled(nullptr);
            mode->OnZombieKilled(nullptr);
            mode->OnZombieKilled(nullptr);
        }
        EXPECT_EQ(Count("WAVE_CLEARED"), i == 11 ? 1u : 0u) << "after spawn " << i;
    }
    EXPECT_FALSE(mode->HasListeners());
    mode->OnZombieKilled(nullptr);
    EXPECT_EQ(Count("WAVE_CLEARED"), 1u);
}

TEST_F(GameModeTest, AModeSharedByConsecutiveWavesRegistersItsListenersOncePerWave) {
    const auto mode = std::make_shared<DefaultGameMode>();
    UseMode(mode, 2);
    // Other objects may listen for ABORT_GAME too, so the test compares against this count instead
    // of zero.
    const std::size_t before = EventManager::ListenerCount("ABORT_GAME", false);
    m_Mission->DebugPlayStage(0);
    Run(5.5f);
    EXPECT_EQ(EventManager::ListenerCount("ABORT_GAME", false), before + 1);
    EXPECT_EQ(mode->OnGameModeComplete.Count(), 1u);
    mode->OnZombieKilled(nullptr);
    mode->OnZombieKilled(nullptr);
    EXPECT_EQ(EventManager::ListenerCount("ABORT_GAME", false), before);
    Run(5.5f); // the second wave, same mode
    EXPECT_EQ(mode->ZombiesKilled(), 0) << "counters start from zero at every Setup";
    EXPECT_EQ(EventManager::ListenerCount("ABORT_GAME", false), before + 1);
    EXPECT_EQ(mode->OnGameModeComplete.Count(), 1u);
    EventManager::NotifyEvent("ABORT_GAME");
    EXPECT_FALSE(mode->HasListeners());
    EXPECT_EQ(mode->OnGameModeComplete.Count(), 0u);
}

// Goes through the JSON factory, so the type name and the boss fields are read as well. The cast
// yields null if the factory built another type, which SetUp asserts against.
std::shared_ptr<BossGameMode> MakeBossMode() {
    const nlohmann::json json = {{"type", "BossGameMode"},
                                 {"maxVisibleZombieCount", 10},
                                 {"bossTemplate", "TestBoss"},
                                 {"bossInfo", "Bosses/Brute"}};
    engine::JsonContext context("test", "TestBossMode", true);
    const engine::JsonReader reader(json, context, "");
    return std::dynamic_pointer_cast<BossGameMode>(GameMode::Create(reader));
}

class BossGameModeTest : public GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        m_Mode = MakeBossMode();
        ASSERT_NE(m_Mode, nullptr);
        UseMode(m_Mode, 3);
        m_Mission->DebugPlayStage(0);
        Run(5.5f);
        ASSERT_TRUE(m_Mode->HasListeners());
        m_Boss = &m_Engine->CreateObject("TestBossBody");
        m_Mode->SetBoss(m_Boss);
    }
    void KillZombies(int count) {
        for (int i = 0; i < count; ++i) {
            m_Mode->OnZombieSpawned(nullptr);
            m_Mode->OnZombieKilled(nullptr);
        }
    }
    void KillBoss() {
        m_Boss->SetActive(false); // a dead boss: not alive any more
        m_Mode->OnBossKilled();
    }

    std::shared_ptr<BossGameMode> m_Mode;
    engine::SceneObject* m_Boss = nullptr;
};

TEST_F(BossGameModeTest, ZombiesFirstThenTheBossEndsOnTheBossKill) {
    KillZombies(3);
    EXPECT_EQ(Count("WAVE_CLEARED"), 0u);
    KillBoss();
    EXPECT_EQ(Count("WAVE_CLEARED"), 1u);
}

TEST_F(BossGameModeTest, TheBossFirstThenTheZombiesEndsOnTheLastZombie) {
    KillBoss();
    EXPECT_EQ(Count("WAVE_CLEARED"), 0u);
    KillZombies(2);
    EXPECT_EQ(Count("WAVE_CLEARED"), 0u);
    KillZombies(1);
    EXPECT_EQ(Count("WAVE_CLEARED"), 1u);
}

TEST_F(BossGameModeTest, TheBodyStaysThreeSecondsAfterTheEndButAnAbortRemovesItAtOnce) {
    // The handle turns null once the object is destroyed, which the raw m_Boss pointer cannot
    // show. The two checks fall at 2.8 s and 3.2 s, on either side of the three seconds.
    const engine::Handle<engine::SceneObject> body(m_Boss);
    KillZombies(3);
    KillBoss();
    Run(2.8f);
    EXPECT_TRUE(body.Get() != nullptr);
    Run(0.4f);
    EXPECT_TRUE(body.Get() == nullptr);

    // The next wave (same mode), left for the map at once.
    Run(5.5f);
    ASSERT_TRUE(m_Mode->HasListeners());
    engine::SceneObject& second = m_Engine->CreateObject("SecondBoss");
    const engine::Handle<engine::SceneObject> secondBody(&second);
    m_Mode->SetBoss(&second);
    EventManager::NotifyEvent("ABORT_GAME");
    // Far shorter than the three seconds, so a body already gone here was removed by the abort.
    Run(0.05f);
    EXPECT_TRUE(secondBody.Get() == nullptr);
    EXPECT_FALSE(m_Mode->HasListeners());
}

TEST(FeatureConstraintTest, AStageConstraintIsMetFromTheStageBeforeItsNumber) {
    // Reached through the fixture-free path: no stage table means not met.
    StageConstraint constraint;
    constraint.m_StageIndex = 3;
    EXPECT_FALSE(constraint.IsConstraintMet());
    EXPECT_EQ(constraint.GetReplacementValues(), (std::vector<std::string>{"3"}));
}

using StageConstraintTest = MissionFixture;

TEST_F(StageConstraintTest, MetOnceTheFurthestStageReachedHasIndexTwoOrMore) {
    // One wave per stage makes the saved wave index equal the stage index. The constraint's number
    // counts from one: 3 means the third stage, index 2, so indexes 0 and 1 fail while 2 and 3
    // pass.
    MakeTable({1, 1, 1, 1});
    StageConstraint constraint;
    constraint.m_StageIndex = 3;
    const std::vector<std::pair<int, bool>> cases = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const auto& [finalWave, met] : cases) {
        MissionSaveData save;
        save.baseHealth = 100;
        save.waveIndex = finalWave;
        // No frame runs before the check, so the routine has to take over the save as soon as it
        // is started.
        m_Mission->StartRoutine(m_Mission->UpdateData(save));
        EXPECT_EQ(constraint.IsConstraintMet(), met) << "furthest stage " << finalWave;
    }
}

} // namespace
} // namespace bulwark::test

namespace bulwark::test {
namespace {

TEST_F(GameModeTest, ZombieEventsOnTheBusDriveTheWaveToItsEndOnce) {
    const auto mode = std::make_shared<DefaultGameMode>();
    UseMode(mode, 3);
    m_Mission->DebugPlayStage(0);
    Run(5.5f);
    Zombie& zombie = EnemyModels::BuildZombie(nullptr);
    for (int i = 0; i < 3; ++i) {
        EventManager::NotifyEvent<Zombie&>("ZOMBIE_SPAWNED", zombie);
    }
    EXPECT_EQ(mode->CurrentZombieCount(), 3);
    for (int i = 0; i < 4; ++i) {
        // One zombie object stands for all of them, since events are counted and not distinct
        // zombies. The third kill ends the wave; the fourth no longer reaches the mode's result
        // but still raises the statistics to 4.
        EventManager::NotifyZombieKilledEvent(zombie);
    }
    EXPECT_EQ(Count("WAVE_CLEARED"), 1u);
    EXPECT_EQ(m_Statistics->StageStats().zombieKilled, 4);
}

} // namespace
} // namespace bulwark::test
