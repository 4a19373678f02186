/*
 * Plays stages of the fixture's table and checks the mission's counters, events, pauses and save
 * handling. A typical test starts a stage, runs the countdown out, kills the wave and compares the
 * recorded events with the mission's state. Wave indices run on through the whole table, so the
 * stages of 3, 4 and 5 waves start at 0, 3 and 7, and 12 stands for a finished table.
 * CurrentPlayedWave is the wave being played, FinalPlayedWave the furthest one reached, and
 * StageWave the offset inside the stage. A started routine runs to its first wait at once, so many
 * checks need no frame in between.
 */
#include "MissionFixture.h"

#include "core/LogCapture.h"
#include "core/Managers.h"

#include "core/SaveLoader.h"
#include "core/events/PopupData.h"
#include "mission/CinematicManager.h"
#include "mission/GameMode.h"
#include "mission/StatisticsPopupData.h"

#include "engine/audio/AudioListener.h"
#include "engine/time/Time.h"

#include <cmath>

namespace bulwark::test {
namespace {

class MissionManagerTest : public MissionFixture {
protected:
    // The base set-up has to run first: it resets the event manager, which would drop listeners
    // added earlier.
    void SetUp() override {
        MissionFixture::SetUp();
        RecordFloat("WAVE_TIMER_UPDATE");
        RecordInt("START_WAVE");
        RecordInt("WAVE_CLEARED");
        RecordInt("CLAIM_REWARD");
        RecordInt("ON_REACHED_MAX_WAVE_CHANGED");
        Record("GAME_OVER");
        // The ids from 900 are picked by hand to stay clear of the fixture's counter, which hands
        // out 1, 2, 3 and so on to the recorders.
        EventManager::AddListener<int, int>("BASE_HEALTH_CHANGE", this, HandlerId{900}, [this](int health, int) {
            m_Health.push_back(health);
        });
        EventManager::AddListener<StatisticsPopupData>("UI_TRIGGER_STAGE_STATS_POPUP", this, HandlerId{901},
                                                      [this](StatisticsPopupData popup) { m_Popups.push_back(popup); });
    }
    // Plays the current wave's countdown to its start.
    void CountDown() { Run(m_Mission->m_WaveStartTime + 0.1f); }

    std::vector<int> m_Health;
    std::vector<StatisticsPopupData> m_Popups;
};

TEST_F(MissionManagerTest, TheCountdownShowsFiveToOneASecondApartThenStartsTheWave) {
    StartStage();
    EXPECT_TRUE(m_Mission->InGame());
    EXPECT_FALSE(m_Mission->IsPaused());
    // Ticks fall at 0, 1, 2, 3 and 4 s and the wave starts at 5 s, so 4.9 s shows the five ticks
    // without a start and the next 0.2 s crosses it.
    Run(4.9f);
    EXPECT_EQ(Count("START_WAVE"), 0u);
    Run(0.2f);
    const auto ticks = Of("WAVE_TIMER_UPDATE");
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].value, 5 - static_cast<int>(i));
        // The tolerance of 0.02 s is just over one frame (about 0.0167 s), as a tick can land only
        // on a frame.
        EXPECT_NEAR(ticks[i].gameTime - ticks[0].gameTime, static_cast<double>(i), 0.02);
    }
    const auto starts = Of("START_WAVE");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].value, 0);
    EXPECT_NEAR(starts[0].gameTime - ticks[0].gameTime, 5.0, 0.02);
    EXPECT_TRUE(m_Stages->RetrieveWave(0).gameMode->HasListeners());
}

TEST_F(MissionManagerTest, PauseStopsTheCountdownAndResumeGoesOn) {
    StartStage();
    // At 1.5 s the ticks of 0 and 1 s have been raised and 3.5 s of countdown remain.
    Run(1.5f);
    ASSERT_EQ(Count("WAVE_TIMER_UPDATE"), 2u);
    m_Mission->PauseGame();
    EXPECT_TRUE(m_Mission->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Frames still step here, but with a time scale of 0 the countdown's game time stands still.
    Run(10.0f);
    EXPECT_EQ(Count("WAVE_TIMER_UPDATE"), 2u);
    EXPECT_EQ(Count("START_WAVE"), 0u);
    EventManager::NotifyEvent("UI_INVENTORY_CLOSE");
    EXPECT_FALSE(m_Mission->IsPaused());
    // Covers the remaining 3.5 s: three more ticks make five, then the wave starts. A countdown
    // begun afresh would need 5 s and show more ticks.
    Run(4.0f);
    EXPECT_EQ(Count("WAVE_TIMER_UPDATE"), 5u);
    EXPECT_EQ(Count("START_WAVE"), 1u);
}

TEST_F(MissionManagerTest, FastForwardStartsTheWaveWithinASecond) {
    StartStage();
    Run(0.5f);
    m_Mission->FastForward();
    Run(1.0f);
    EXPECT_EQ(Count("START_WAVE"), 1u);
    // The one tick is from before the fast forward; the skipped seconds raise none.
    EXPECT_EQ(Count("WAVE_TIMER_UPDATE"), 1u);
}

TEST_F(MissionManagerTest, ClearingAMiddleWaveAdvancesBothCountersAndCountsDownAgain) {
    StartStage();
    CountDown();
    ClearCurrentWave();
    ASSERT_EQ(Of("WAVE_CLEARED").size(), 1u);
    EXPECT_EQ(Of("WAVE_CLEARED")[0].value, 0);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 1);
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 1);
    // Stage 0 starts at wave 0, so the offset inside the stage equals the overall index here.
    EXPECT_EQ(m_Mission->StageWave(), 1);
    CountDown();
    ASSERT_EQ(Of("START_WAVE").size(), 2u);
    EXPECT_EQ(Of("START_WAVE")[1].value, 1);
}

TEST_F(MissionManagerTest, TheFrontierStagePaysItsRewardOnceAndAReplayPaysNothing) {
    StartStage();
    // Waves 0 to 2 are stage 0; clearing wave 2 ends the stage and moves both counters to 3, the
    // first wave of stage 1.
    for (int wave = 0; wave < 3; ++wave) {
        CountDown();
        ClearCurrentWave();
    }
    ASSERT_EQ(Of("CLAIM_REWARD").size(), 1u);
    EXPECT_EQ(Of("CLAIM_REWARD")[0].value, 100);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3);
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 3);
    ASSERT_EQ(m_Popups.size(), 1u);
    EXPECT_EQ(m_Popups[0].stageStats.stageReward, 100);
    EXPECT_EQ(m_Popups[0].stageStats.moneyGained, 100);
    // The popup carries a copy of the counters taken before they are set back, so the payload
    // still shows 100 while the manager reads 0.
    EXPECT_EQ(m_Statistics->StageStats().moneyGained, 0) << "the popup took the stage counters";
    EXPECT_EQ(Count("START_WAVE"), 3u) << "no countdown after the last wave";
    ASSERT_EQ(Of("ON_REACHED_MAX_WAVE_CHANGED").size(), 1u) << "the furthest level rises with the stage, not per wave";
    // The payload counts stages from 1: with stage index 1 newly reached, the value is 2.
    EXPECT_EQ(Of("ON_REACHED_MAX_WAVE_CHANGED")[0].value, 2) << "stage 2 is the furthest level now";

    // Replay stage 0: the middle waves leave the frontier alone, the end pays nothing.
    EventManager::NotifyEvent<int>("UI_STAGE_SELECTED", 0);
    StartStage();
    for (int wave = 0; wave < 3; ++wave) {
        CountDown();
        ClearCurrentWave();
        // The current wave climbs from 0 to 3 again, yet the frontier is already at 3 and must
        // neither fall nor rise.
        EXPECT_EQ(m_Mission->FinalPlayedWave(), 3);
    }
    EXPECT_EQ(Of("CLAIM_REWARD").size(), 1u);
    EXPECT_EQ(Of("ON_REACHED_MAX_WAVE_CHANGED").size(), 1u) << "a replay reaches nothing new";
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3);
    ASSERT_EQ(m_Popups.size(), 2u);
    EXPECT_EQ(m_Popups[1].stageStats.stageReward, 0);
    EXPECT_EQ(m_Popups[1].stageStats.moneyGained, 0);
}

TEST_F(MissionManagerTest, AfterTheLastStageThePlayerStaysOnItAndCanReplayIt) {
    // Puts the counters at wave 7 and starts the stage, so the loop below clears waves 7 to 11.
    m_Mission->DebugPlayStage(2);
    for (int wave = 0; wave < 5; ++wave) {
        CountDown();
        ClearCurrentWave();
    }
    // One past the last index 11: the frontier may equal the wave count, so it is not always a
    // valid index into the table.
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 12);
    EXPECT_TRUE(Of("ON_REACHED_MAX_WAVE_CHANGED").empty()) << "the last stage opens no further level";
    EXPECT_TRUE(m_Mission->IsStageUnlocked(2));
    // The stage lookup has to stay on the last stage although the frontier has run past it.
    EXPECT_EQ(m_Stages->CurrentStageData().stageIndex, 2);
    StartStage();
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 7) << "the last stage starts again from its first wave";
    CountDown();
    EXPECT_EQ(Of("START_WAVE").back().value, 7);
}

TEST_F(MissionManagerTest, TheBaseFallsAtZeroOnceAndTheSecondChanceRestoresIt) {
    StartStage();
    CountDown();
    // The base starts with 100, so this leaves 10 and the next hit brings it to exactly 0, which
    // already counts as fallen.
    EventManager::NotifyEvent<int>("ATTACK_BASE", 90);
    EXPECT_EQ(Count("GAME_OVER"), 0u);
    EventManager::NotifyEvent<int>("ATTACK_BASE", 10);
    EXPECT_EQ(Count("GAME_OVER"), 1u);
    EXPECT_EQ(m_Health.back(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(m_Mission->IsPaused());
    EventManager::NotifyEvent<int>("ATTACK_BASE", 10);
    EXPECT_EQ(Count("GAME_OVER"), 1u) << "a fallen base does not fall again";
    // Health is not held at 0: the extra hit is still subtracted and reported, while the game over
    // stays a single event.
    EXPECT_EQ(m_Health.back(), -10);

    EventManager::NotifyEvent("CONTINUE_SECOND_CHANCE");
    EXPECT_EQ(m_Mission->BaseHealth(), 100);
    EXPECT_EQ(m_Health.back(), 100);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(m_Mission->IsPaused());
    // The second chance also re-arms the game over, so a full 100 damage raises it a second time.
    EventManager::NotifyEvent<int>("ATTACK_BASE", 100);
    EXPECT_EQ(Count("GAME_OVER"), 2u);
}

TEST_F(MissionManagerTest, RestartPlaysTheStageFromItsFirstWaveWithOneCountdown) {
    StartStage();
    CountDown();
    ClearCurrentWave(); // now in wave 1, counting down
    // Leaves 3.5 s on wave 1's countdown, which would run out within the 5.1 s played after the
    // restart if it were still alive.
    Run(1.5f);
    EventManager::NotifyEvent<int>("ATTACK_BASE", 100);
    EventManager::NotifyEvent("RESTART_WAVE");
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 0);
    EXPECT_EQ(m_Mission->StageWave(), 0);
    EXPECT_EQ(m_Mission->BaseHealth(), 100);
    // Counted after the restart, so the comparison covers just the starts that the new countdown
    // brings.
    const std::size_t before = Count("START_WAVE");
    CountDown();
    EXPECT_EQ(Count("START_WAVE"), before + 1) << "the replaced countdown must not start a wave too";
    EXPECT_EQ(Of("START_WAVE").back().value, 0);
}

TEST_F(MissionManagerTest, AbortInTheThirdWaveDropsTheStageProgressAndStopsTheCountdown) {
    m_Mission->DebugPlayStage(1);
    for (int wave = 0; wave < 2; ++wave) {
        CountDown();
        ClearCurrentWave();
    }
    // Stage 1 starts at wave 3, and two cleared waves lead to 5.
    ASSERT_EQ(m_Mission->CurrentPlayedWave(), 5);
    EventManager::NotifyEvent("ABORT_GAME");
    EXPECT_FALSE(m_Mission->InGame());
    EXPECT_TRUE(m_Mission->IsPaused());
    // The abort sets the current wave back to the stage's start, while the furthest wave keeps the
    // 5 it reached. The save takes the same reset index, so a later load sees a stage start and
    // not a half-played stage.
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3);
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 5);
    EXPECT_EQ(m_Mission->CurrentSaveData().lastPlayedWaveIndex, 3);
    const std::size_t starts = Count("START_WAVE");
    // Eight seconds of frames are longer than a whole five-second countdown.
    Run(8.0f);
    EXPECT_EQ(Count("START_WAVE"), starts);
}

TEST_F(MissionManagerTest, AHalfPlayedStageIsOfferedOnceAndDecliningGoesToTheFrontierStage) {
    std::vector<PopupData> popups;
    EventManager::AddListener<PopupData>("UI_TRIGGER_POPUP", this, HandlerId{902},
                                         [&](PopupData popup) { popups.push_back(popup); });
    MissionSaveData save;
    save.baseHealth = 80;
    save.waveIndex = 5;
    save.lastPlayedWaveIndex = 4; // stage 1, its second wave
    // The table has no bonus stages, so reading these three entries back must answer false and not
    // run past the table.
    save.clearedBonusStages = {1, 1, 1};
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 4);
    EXPECT_EQ(m_Mission->BaseHealth(), 80);
    EXPECT_FALSE(m_Mission->IsBonusStageCleared(0)) << "no bonus stages: extra entries are ignored";

    EventManager::NotifyEvent("MAIN_SCENE_LOAD_FINISHED");
    // Raised twice on purpose: the offer must not come back with the second one.
    EventManager::NotifyEvent("MAIN_SCENE_LOAD_FINISHED");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].type, PopupType::CONFIRMATION);
    // Declining drops the saved wave 4. The frontier 5 lies in stage 1, so play goes to that
    // stage's first wave, 3.
    popups[0].cancelCallback();
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 3);
}

TEST_F(MissionManagerTest, AcceptingTheOfferPlaysTheHalfPlayedStageOnFromTheSavedWave) {
    std::vector<PopupData> popups;
    EventManager::AddListener<PopupData>("UI_TRIGGER_POPUP", this, HandlerId{902},
                                         [&](PopupData popup) { popups.push_back(popup); });
    MissionSaveData save;
    save.baseHealth = 100;
    save.waveIndex = 5;
    save.lastPlayedWaveIndex = 5; // stage 1, its third wave, on the frontier
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    EventManager::NotifyEvent("MAIN_SCENE_LOAD_FINISHED");
    ASSERT_EQ(popups.size(), 1u);
    // Accepting starts the game directly, with no StartStage call, and keeps wave 5, which is
    // offset 2 in the stage starting at 3.
    popups[0].callback();
    EXPECT_TRUE(m_Mission->InGame());
    EXPECT_EQ(m_Mission->StageWave(), 2);
    CountDown();
    ASSERT_EQ(Count("START_WAVE"), 1u);
    EXPECT_EQ(Of("START_WAVE")[0].value, 5);
    ClearCurrentWave();
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 6) << "the frontier moves on from the saved wave";
}

// PlayStage sets the current wave to the stage's first wave and the furthest wave to the larger of
// that and its old value. Stage 2 starts at 7, so a furthest wave of 8 stays, while 0 rises to 7.
TEST_F(MissionManagerTest, PlayingAStageKeepsTheFurthestWaveAndOnlyRaisesItToTheStage) {
    struct Case {
        const char* name;
        int furthest;
        int stage;
        int expectedFurthest;
        int expectedCurrent;
    };
    const Case cases[] = {
        {"a stage behind the frontier", 8, 0, 8, 0},
        {"the frontier stage", 8, 2, 8, 7},
        {"a stage ahead of a fresh save", 0, 2, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSaveData save;
        save.baseHealth = 100;
        save.waveIndex = c.furthest;
        save.lastPlayedWaveIndex = 0;
        m_Mission->StartRoutine(m_Mission->UpdateData(save));
        m_Mission->PlayStage(c.stage);
        EXPECT_EQ(m_Mission->FinalPlayedWave(), c.expectedFurthest);
        EXPECT_EQ(m_Mission->CurrentPlayedWave(), c.expectedCurrent);
        EXPECT_TRUE(m_Mission->InGame());
        // Leaves the game so that the next case loads its save outside a running stage.
        EventManager::NotifyEvent("ABORT_GAME");
    }
    // The developer entry puts both counters at the stage by design.
    m_Mission->DebugPlayStage(0);
    // Unlike PlayStage, this entry may lower the frontier: the last case left it at 7 and it drops
    // to 0.
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 0);
}

TEST_F(MissionManagerTest, AStageAskedForAtStartUpIsPlayedInPlaceOfTheOfferAfterEveryStartUp) {
    std::vector<PopupData> popups;
    EventManager::AddListener<PopupData>("UI_TRIGGER_POPUP", this, HandlerId{902},
                                         [&](PopupData popup) { popups.push_back(popup); });
    MissionSaveData save;
    save.baseHealth = 100;
    save.waveIndex = 5;
    save.lastPlayedWaveIndex = 4; // half-played stage 1
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    // The request is made after the save is loaded and waits for the scene event; it wins over the
    // offer that a last wave of 4 would otherwise raise.
    m_Mission->PlayStageAfterStartUp(0);
    EventManager::NotifyEvent("MAIN_SCENE_LOAD_FINISHED");
    EXPECT_TRUE(popups.empty()) << "no offer to continue another stage";
    EXPECT_TRUE(m_Mission->InGame());
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 0);
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 5);

    EventManager::NotifyEvent("ABORT_GAME");
    // The request is kept after its first use, so the second start-up enters the stage again
    // without a new call.
    EventManager::NotifyEvent("MAIN_SCENE_LOAD_FINISHED"); // a game reset's start-up
    EXPECT_TRUE(m_Mission->InGame());
    EXPECT_TRUE(popups.empty());
}

TEST_F(MissionManagerTest, OnlyAStageBeingFoughtPausesAndAResumeEndsOnlyThatPause) {
    m_Mission->PauseGame();
    EXPECT_FALSE(m_Mission->IsInventoryOpen()) << "the map does not pause";
    StartStage();
    EventManager::NotifyEvent<int>("ATTACK_BASE", 100);
    ASSERT_EQ(Count("GAME_OVER"), 1u);
    // During a game over this must not open an inventory pause, or the close event below would set
    // the game running again.
    m_Mission->PauseGame();
    EventManager::NotifyEvent("UI_INVENTORY_CLOSE");
    EXPECT_TRUE(m_Mission->IsPaused()) << "a resume does not end a game over";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    EventManager::NotifyEvent("CONTINUE_SECOND_CHANCE");
    m_Mission->PauseGame();
    // Pauses do not nest: after two calls, one close event is enough to resume.
    m_Mission->PauseGame();
    EXPECT_TRUE(m_Mission->IsInventoryOpen());
    EventManager::NotifyEvent("UI_INVENTORY_CLOSE");
    EXPECT_FALSE(m_Mission->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The flag is static and the fixture does not reset it, so the test has to set it back to
    // false itself, or later tests could not pause.
    CinematicManager::IsCinematicActive = true; // e.g. the stage's ending
    EXPECT_FALSE(m_Mission->IsFought());
    m_Mission->PauseGame();
    EXPECT_FALSE(m_Mission->IsInventoryOpen()) << "a cinematic holds the screens";
    CinematicManager::IsCinematicActive = false;
    EXPECT_TRUE(m_Mission->IsFought());

    m_Mission->PauseGame();
    EventManager::NotifyEvent("ABORT_GAME");
    EXPECT_FALSE(m_Mission->IsInventoryOpen()) << "leaving ends the pause";
    EventManager::NotifyEvent("UI_INVENTORY_CLOSE");
    EXPECT_TRUE(m_Mission->IsPaused()) << "and a late resume does not start the map";
}

TEST_F(MissionManagerTest, ASaveOnAStageStartResumesAtTheFrontierStageAndBadIndicesAreClamped) {
    MissionSaveData save;
    save.baseHealth = 100;
    save.waveIndex = 8;
    // Wave 3 is a stage's first wave, so nothing is half played. The mission goes to the stage
    // holding the frontier: 8 lies in 7 to 11, which gives 7.
    save.lastPlayedWaveIndex = 3; // first wave of stage 1
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 8);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 7);

    // The furthest wave is cut to 12, the number of waves. The negative last wave yields no resume
    // point either, so play again lands on the last stage's start, 7.
    save.waveIndex = 999;
    save.lastPlayedWaveIndex = -4;
    m_Mission->StartRoutine(m_Mission->UpdateData(save));
    EXPECT_EQ(m_Mission->FinalPlayedWave(), 12);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 7);
}

TEST_F(MissionManagerTest, SelectingAStageOutsideTheTableChangesNothing) {
    EventManager::NotifyEvent<int>("UI_STAGE_SELECTED", 2);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 7);
    // Indices 3 and -1 lie just outside the valid range 0 to 2, one on each side.
    EventManager::NotifyEvent<int>("UI_STAGE_SELECTED", 3);
    EventManager::NotifyEvent<int>("UI_STAGE_SELECTED", -1);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 7);
}

TEST_F(MissionManagerTest, TheDeveloperEntriesRefuseAStageOutsideTheTableAndNameIt) {
    EventManager::NotifyEvent<int>("UI_STAGE_SELECTED", 2);
    // Kept to show that a refused play leaves the frontier alone too, since DebugPlayStage
    // normally overwrites both counters.
    const int finalWave = m_Mission->FinalPlayedWave();
    LogCapture log;
    m_Mission->DebugSelectStage(3);
    m_Mission->DebugPlayStage(-1);
    // Gives a wrongly started routine some frames in which to show itself.
    Run(1.0f);
    EXPECT_EQ(m_Mission->CurrentPlayedWave(), 7);
    EXPECT_EQ(m_Mission->FinalPlayedWave(), finalWave);
    EXPECT_FALSE(m_Mission->InGame()) << "nothing was started";
    EXPECT_EQ(log.Count("stage 3 does not exist; selection ignored"), 1u);
    EXPECT_EQ(log.Count("stage -1 does not exist; play ignored"), 1u);
}

// The save manager as the mission sees it: counts the reloads.
class CountingSaveLoader final : public engine::Component, public SaveLoader {
public:
    int loads = 0;
    engine::Routine LoadGameData() override {
        ++loads;
        // Makes this a coroutine with nothing to wait for, so a caller waiting on the reload can
        // go on without extra time passing.
        co_return;
    }
};

TEST_F(MissionManagerTest, AGameStartFromTheSaveReloadsItThroughTheSaveLoaderAndCountsDown) {
    m_Mission->StartRoutine(m_Mission->StartGame(std::string()));
    Run(0.1f);
    EXPECT_EQ(Count("WAVE_TIMER_UPDATE"), 1u) << "no save loader: the countdown starts all the same";

    CountingSaveLoader& loader = m_Engine->CreateObject("Save").AddComponent<CountingSaveLoader>();
    Managers::SaveLoader = &loader;
    m_Mission->StartRoutine(m_Mission->StartGame(std::string()));
    Run(0.1f);
    // Two game starts but one load: the first ran before the loader was registered.
    EXPECT_EQ(loader.loads, 1);
    // The fixture's teardown resets three manager pointers and this is not one of them; left set,
    // it would dangle once the engine is gone.
    Managers::SaveLoader.Reset();
}

TEST_F(MissionManagerTest, AGameStartLeavesTheListenerVolumeAtThePlayersChoice) {
    // Tries silence and full volume, since a start that forced one fixed volume would pass with
    // just one of them. Ending on 1 leaves the global listener audible for later tests.
    for (const float volume : {0.0f, 1.0f}) {
        engine::AudioListener::SetVolume(volume);
        m_Mission->StartRoutine(m_Mission->StartGame(std::string()));
        Run(0.1f);
        EXPECT_EQ(engine::AudioListener::Volume(), volume);
    }
}

TEST_F(MissionManagerTest, ThePlayStateItPublishesAnswersForTheStageTableUntilTheMissionIsGone) {
    ASSERT_EQ(Managers::PlayState.Get(), static_cast<PlayState*>(m_Mission));
    EXPECT_EQ(Managers::PlayState->CurrentStageCentre(), glm::vec3(0.0f));
    m_Mission->DebugSelectStage(2);
    // Stage 2's centre is 2 * 10 = 20 along x, so the answer follows the selection and not a value
    // stored at start-up.
    EXPECT_EQ(Managers::PlayState->CurrentStageCentre(), glm::vec3(20.0f, 0.0f, 0.0f));

    StageController::BonusStageData bonus;
    bonus.rotationConstraintX = {-10.0f, 30.0f};
    bonus.rotationConstraintY = {90.0f, 270.0f};
    bonus.characterStartRotationY = 180.0f;
    // Copies the current stages so that they can be put back unchanged together with the one bonus
    // stage.
    std::vector<StageController::StageData> stages = m_Stages->StageDatas();
    m_Stages->SetStageDatas(std::move(stages), {bonus});
    EXPECT_FALSE(Managers::PlayState->SelectedBonusStageView()) << "no bonus stage is selected";
    // With a single bonus entry index 0 is the only valid one, so 1 has to give an empty view
    // instead of reading past the table.
    EventManager::NotifyEvent<int>("UI_BONUS_STAGE_SELECTED", 1);
    EXPECT_FALSE(Managers::PlayState->SelectedBonusStageView()) << "the selection is outside the bonus table";
    EventManager::NotifyEvent<int>("UI_BONUS_STAGE_SELECTED", 0);
    const std::optional<PlayState::BonusStageView> view = Managers::PlayState->SelectedBonusStageView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->rotationConstraintX, glm::vec2(-10.0f, 30.0f));
    EXPECT_EQ(view->rotationConstraintY, glm::vec2(90.0f, 270.0f));
    EXPECT_EQ(view->characterStartRotationY, 180.0f);

    m_Stages->SetStageDatas({});
    EXPECT_FALSE(Managers::PlayState->CurrentStageCentre()) << "an empty table has no stage";
    // Ends the engine early to see the published pointer cleared; m_Mission must not be used after
    // this. The teardown's own reset then finds an empty pointer and does nothing.
    m_Engine.reset();
    EXPECT_EQ(Managers::PlayState.Get(), nullptr);
}

} // namespace
} // namespace bulwark::test
