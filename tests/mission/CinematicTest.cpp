/*
 * Plays the stage-start, stage-ending, boss-entrance and map-camera cinematics in a real engine
 * stepped frame by frame, and checks what they leave behind. CinematicTest builds the scene and
 * adds listeners that write the events into one ordered list, raised, which tests compare whole or
 * search. Tests set the mission's counters first, start a routine, step the engine, then look at
 * the list, cameras, platform, statues and flags. BossEntranceTest and MapCameraMovementTest
 * extend that scene with a boss and a panning camera. Managers, event listeners, the time scale
 * and the cinematic flags are global, so teardown resets them between tests.
 */
#include "audio/GameSounds.h"
#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/ObjectManager.h"
#include "core/events/CinematicEvents.h"
#include "core/events/LoadingEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "effects/EffectPools.h"
#include "effects/HitEffectOptimized.h"
#include "effects/ParticleEffectLibrary.h"
#include "mission/AnimationController.h"
#include "mission/CameraTransitionController.h"
#include "mission/CinematicManager.h"
#include "mission/DefaultGameMode.h"
#include "mission/JumpAndTauntAnimation.h"
#include "mission/MapCameraMovement.h"
#include "mission/MissionManager.h"
#include "mission/MissionSaveData.h"
#include "mission/MoveAndTurnAnimation.h"
#include "mission/StageController.h"
#include "mission/StageMapLayout.h"
#include "mission/StageMarkers.h"

#include "core/LogCapture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bulwark {
namespace {

// Step advances the engine by this one fixed frame, so measured times come in multiples of 1/60 s.
// A tolerance of 0.05 s in the tests is therefore three frames.
constexpr float FRAME = 1.0f / 60.0f;

// Every event a cinematic raises, with its payload where it has one, in raise order. Delivery is
// synchronous and the recorder listens last, so what the mission raises while it handles
// "ABORT_GAME" (the menu canvas) is recorded before "ABORT_GAME" itself.
const std::vector<std::string> NO_PAYLOAD = {
    std::string(LoadingEvents::FADE_IN_SCREEN),
    std::string(LoadingEvents::FADE_OUT_SCREEN),
    std::string(CinematicEvents::STAGE_CONSTRUCTED),
    std::string(CinematicEvents::WAVE_ENTRANCE_ANIMATION_STARTED),
    std::string(CinematicEvents::WAVE_ENTRANCE_ANIMATION_FINISHED),
    std::string(StageEvents::STAGE_STARTED),
    std::string(StageEvents::STAGE_END_ANIMATION_STARTED),
    std::string(StageEvents::STAGE_END_ANIMATION_FINISHED),
    std::string(MissionEvents::ABORT_GAME),
};

// The comparison is strict and uses the straight-line distance, not one axis at a time. The
// default suits motion that ends exactly on its goal; boss arrivals pass 0.1 because they are
// checked more loosely.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) { return glm::distance(a, b) < tolerance; }

// The map's markers as the cinematic manager is handed them: each repaint joins the event record,
// so a test sees when it came.
class RecordingMarkers final : public engine::Component, public StageMarkers {
public:
    void RepaintStageMarker(int stageIndex) override {
        record->push_back("REPAINT " + std::to_string(stageIndex));
    }
    // Must point at the list before the first repaint, since RepaintStageMarker writes through it
    // unchecked. The test aims it at the fixture's raised, which puts repaints and events in one
    // order.
    std::vector<std::string>* record = nullptr;
};

// What a cinematic played, watched frame by frame: when the first sound started, how many played
// at once at most, and the first pooled effect shown (which, where, when).
struct Played {
    // Negative values mean "did not happen". A real time cannot be mistaken for that, because
    // RunWatching adds the frame to its clock before it looks, so the earliest time it can store
    // is 1/60 s.
    float firstSound = -1.0f;
    std::size_t mostVoices = 0;
    float effectAt = -1.0f;
    int effect = -1;
    glm::vec3 effectPosition{0.0f};
};

// An engine with the registry's mission, stage table and cinematic manager, the map's platform,
// sky dome, menu camera and statues, and the player's cameras, as the stage map lays them out. The
// table has stages of 3, 4 and 5 waves 20 units apart and one bonus stage.
class CinematicTest : public ::testing::Test {
protected:
    // The order matters: the asset root is set before the effect library loads, old listeners are
    // dropped before new components can subscribe, and the managers and map objects exist before
    // the cinematic manager's Init runs. The recorder's listeners are added at the end, so nothing
    // raised during setup gets into the list.
    void SetUp() override {
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        EventManager::ResetForTesting();
        ParticleEffectLibrary::Load();
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->AddSystem(m_Audio);
        engine::SceneObject& managers = m_Engine->CreateObject("Managers");
        m_Objects = &managers.AddComponent<ObjectManager>();
        // The sizes are set before the pools are registered and built. Two hit effects are enough
        // here, since the tests look for the first one shown.
        m_Objects->m_HitEffectPoolSize = 2;
        m_Objects->m_BulletTracerPoolSize = 1;
        m_Objects->m_CartridgePoolSize = 1;
        RegisterEffectPools(*m_Objects);
        m_Objects->BuildPools();
        Managers::ObjectManager = m_Objects;
        m_Stages = &managers.CreateChild("StageController").AddComponent<StageController>();
        Managers::StageController = m_Stages;
        m_Mission = &managers.CreateChild("MissionManager").AddComponent<MissionManager>();
        Managers::MissionManager = m_Mission;

        // Platform, sky dome and menu camera take their names from StageMapLayout, so the code
        // under test can look them up by the same names. The pointer is kept because tests move
        // the platform or destroy it.
        platform = &m_Engine->CreateObject(StageMapLayout::GAME_PLATFORM);
        platform->CreateChild(StageMapLayout::SKY_DOME);
        menuCamera = &AddCamera(m_Engine->CreateObject(StageMapLayout::MENU_CAMERA));
        menuCamera->GetSceneObject().AddComponent<engine::AudioListener>();
        engine::SceneObject& character = m_Engine->CreateObject("Char");
        fpsCamera = &AddCamera(character.CreateChild("FPSCamera"));
        fpsCamera->GetSceneObject().AddComponent<engine::AudioListener>();
        weaponCamera = &AddCamera(fpsCamera->GetSceneObject().CreateChild("WeaponCamera"));

        std::vector<StageController::StageData> table;
        // Stage i gets 3 + i waves, so the stages cover waves 0 to 2, 3 to 6 and 7 to 11. The
        // tests rely on these numbers: wave 3 opens stage 1, wave 7 opens stage 2, and 12 is one
        // past the last wave.
        for (int i = 0; i < 3; ++i) {
            StageController::StageData stage;
            stage.stageCenter = StageCenter(i);
            stage.statueName = "Statue" + std::to_string(i);
            engine::SceneObject& statue = m_Engine->CreateObject(stage.statueName);
            // A statue waits hidden, off its stage's centre by the ground offset. A first clear
            // has to end with it exactly on the centre, which is how the landing is checked.
            statue.GetTransform().SetPosition(stage.stageCenter + glm::vec3(0.0f, StageController::STATUE_GROUND_OFFSET, 0.0f));
            statue.SetActive(false);
            for (int w = 0; w < 3 + i; ++w) {
                WaveData wave;
                wave.gameMode = std::make_shared<DefaultGameMode>();
                stage.waveDatas.push_back(std::move(wave));
            }
            table.push_back(std::move(stage));
        }
        // The bonus stage is kept out of the wave table, so it does not shift the wave numbers
        // above. It is picked by its own index, 0.
        StageController::BonusStageData bonus;
        bonus.stageCenter = glm::vec3(0.0f, 0.0f, 80.0f);
        bonus.waveData.gameMode = std::make_shared<DefaultGameMode>();
        m_Stages->SetStageDatas(std::move(table), {bonus});

        m_Cinematics = &managers.CreateChild("CinematicManager").AddComponent<CinematicManager>();
        Managers::CinematicManager = m_Cinematics;
        m_Cameras = &managers.CreateChild("CameraTransitionController").AddComponent<CameraTransitionController>();
        Managers::CameraTransitionController = m_Cameras;

        // These are routines, so the engine is stepped twice to let them get past their waits.
        // Only then are the camera controller initialized and the scene announced as loaded.
        m_Mission->StartRoutine(m_Mission->Init());
        m_Mission->StartRoutine(m_Mission->UpdateData({}));
        m_Cinematics->StartRoutine(m_Cinematics->Init());
        Step();
        Step();
        m_Cameras->Initialize();
        EventManager::NotifyEvent(SceneEventsMainSceneLoaded());

        // Listeners are told apart by owner and id; the running m_NextId gives each one added here
        // its own id. The name is captured by copy, so the handler does not depend on the loop
        // variable.
        for (const std::string& name : NO_PAYLOAD) {
            EventManager::AddListener(name, this, HandlerId{m_NextId++}, [this, name] { raised.push_back(name); });
        }
        for (const std::string_view name : {UIEvents::UI_CANVAS_TRANSITION}) {
            // Events with a payload need a listener of the matching type. The payload is appended
            // after a space, so one string comparison checks both the event and its value, as in
            // "UI_CANVAS_TRANSITION HUD_CANVAS".
            EventManager::AddListener<std::string>(name, this, HandlerId{m_NextId++}, [this](const std::string& canvas) {
                raised.push_back("UI_CANVAS_TRANSITION " + canvas);
            });
        }
        EventManager::AddListener<int>(UIEvents::UI_STAGE_SELECTED, this, HandlerId{m_NextId++},
                                       [this](int stage) { raised.push_back("UI_STAGE_SELECTED " + std::to_string(stage)); });
        EventManager::AddListener<engine::Transform&>(
            CinematicEvents::WAVE_ENTRANCE_FINISH_FADEIN_STARTED, this, HandlerId{m_NextId++},
            [this](engine::Transform& introduced) {
                raised.push_back("WAVE_ENTRANCE_FINISH_FADEIN_STARTED " + introduced.GetSceneObject().Name());
            });
    }

    // The engine goes first, while the managers and the event system its components may use are
    // still in place. The rest is process-wide state: one test stops the clock and others start or
    // break off cinematics, and the next test must not inherit that.
    void TearDown() override {
        m_Engine.reset();
        Managers::ObjectManager.Reset();
        Managers::StageController.Reset();
        Managers::MissionManager.Reset();
        Managers::CinematicManager.Reset();
        Managers::CameraTransitionController.Reset();
        engine::Resources::ClearCache();
        StageMapLayout::ClearCache();
        EventManager::ResetForTesting();
        engine::Time::SetTimeScale(1.0f);
        CinematicManager::IsCinematicActive = false;
        CinematicManager::IsNewStageCinematicActive = false;
    }

    // The event is named by its text because this file does not include the header with the scene
    // events. The text has to stay equal to the name the listeners use.
    static std::string_view SceneEventsMainSceneLoaded() { return "MAIN_SCENE_LOAD_FINISHED"; }
    // Gives (0, 0, -10), (20, 0, -10) and (40, 0, -10) for stages 0, 1 and 2. SetUp builds the
    // stage table from the same function, so expected positions cannot drift from the table.
    static glm::vec3 StageCenter(int stage) { return glm::vec3(20.0f * static_cast<float>(stage), 0.0f, -10.0f); }
    static glm::vec3 CameraPosition(int stage) { return StageCenter(stage) + StageController::CameraLookupOffset; }

    static engine::Camera& AddCamera(engine::SceneObject& object) { return object.AddComponent<engine::Camera>(); }

    void Step() { m_Engine->Step(FRAME); }
    void Run(float seconds) {
        // Rounds to the nearest frame rather than cutting off, so a quotient just under a whole
        // number does not lose a frame: 0.5 s is 30 frames and 1.05 s is 63.
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Steps until the routine ends (at most `limit` seconds); returns the seconds it took.
    float RunUntilEnded(const engine::RoutineHandle& handle, float limit = 30.0f) {
        float elapsed = 0.0f;
        // The limit keeps a routine that does not end from hanging the test run. Reaching it is
        // not reported here, so a test that depends on the end checks IsRunning or the final
        // events itself.
        while (m_Engine->Routines().IsRunning(handle) && elapsed < limit) {
            Step();
            elapsed += FRAME;
        }
        return elapsed;
    }

    // Steps until the routine ends, watching the sounds and the hit-effect pool.
    Played RunWatching(const engine::RoutineHandle& handle, float limit = 30.0f) {
        Played played;
        float elapsed = 0.0f;
        while (m_Engine->Routines().IsRunning(handle) && elapsed < limit) {
            Step();
            elapsed += FRAME;
            // Voices are sampled once a frame after the step, so the peak counts sounds that
            // overlap at a frame's end, not the number played in total.
            played.mostVoices = std::max(played.mostVoices, m_Audio.VoiceCount());
            if (played.firstSound < 0.0f && m_Audio.VoiceCount() > 0) {
                played.firstSound = elapsed;
            }
            // Reads the pool through the fixture's own pointer, not through
            // Managers::ObjectManager. This lets a test take the global manager away and still see
            // that no effect was shown.
            const ObjectPool<HitEffectOptimized>& pool = *m_Objects->Pool<HitEffectOptimized>();
            for (std::size_t i = 0; i < pool.Count() && played.effect < 0; ++i) {
                if (const HitEffectOptimized* const member = pool.At(i); member->BeingUsed()) {
                    // Keeps the sound figures gathered so far and fills in the effect. Once effect
                    // is 0 or more, the loop condition skips the pool in later frames, so the
                    // first effect seen is the one kept.
                    played = {played.firstSound, played.mostVoices, elapsed, member->LastActiveIndex(),
                              member->GetTransform().Position()};
                }
            }
        }
        return played;
    }

    // The mission's counters: the furthest wave reached and the wave to play next.
    void SetProgress(int furthestWave, int currentWave) {
        MissionSaveData record;
        record.baseHealth = 100;
        record.waveIndex = furthestWave;
        // Both saved counters start at the furthest wave. A current wave that lies behind it is
        // reached by selecting its stage, as a player replaying would: for (7, 3), wave 3 belongs
        // to stage 1.
        record.lastPlayedWaveIndex = furthestWave;
        m_Mission->StartRoutine(m_Mission->UpdateData(record));
        if (currentWave != furthestWave) {
            m_Mission->DebugSelectStage(m_Stages->GetStageIndexOfWave(currentWave));
        }
        // No step has run since the update was started, so these also require the routine to set
        // the counters at once. A failed ASSERT leaves this helper only, not the test that called
        // it.
        ASSERT_EQ(m_Mission->FinalPlayedWave(), furthestWave);
        ASSERT_EQ(m_Mission->CurrentPlayedWave(), currentWave);
    }

    // Also finds statues that are still inactive, which the tests need to check that one is
    // hidden. The result is dereferenced directly, so stage must be 0, 1 or 2.
    engine::SceneObject& Statue(int stage) { return *cinematic::FindAnywhere("Statue" + std::to_string(stage)); }

    engine::AudioSystem m_Audio; // outlives the engine
    std::unique_ptr<engine::Engine> m_Engine;
    ObjectManager* m_Objects = nullptr;
    StageController* m_Stages = nullptr;
    MissionManager* m_Mission = nullptr;
    CinematicManager* m_Cinematics = nullptr;
    CameraTransitionController* m_Cameras = nullptr;
    engine::SceneObject* platform = nullptr;
    engine::Camera* menuCamera = nullptr;
    engine::Camera* fpsCamera = nullptr;
    engine::Camera* weaponCamera = nullptr;
    std::vector<std::string> raised;
    std::uint32_t m_NextId = 1;
};

// ---- stage start ----------------------------------------------------------------------------

TEST_F(CinematicTest, StageStartBuildsTheStageInTheDarkAndHandsTheCamerasToPlay) {
    // Wave 3 is the first wave of stage 1, which is why the platform must end at that stage's
    // centre. Starting from stage 1 also shows that the platform really moved there.
    SetProgress(3, 3);
    EXPECT_TRUE(menuCamera->Enabled());
    EXPECT_FALSE(fpsCamera->Enabled());
    const engine::RoutineHandle start = m_Cinematics->StartRoutine(m_Cinematics->AnimateStageStart());
    EXPECT_TRUE(CinematicManager::IsCinematicActive);
    // No frame has passed yet: starting the routine runs it up to its first wait, so the flag and
    // the first fade event are already there.
    EXPECT_EQ(raised, std::vector<std::string>{"FADE_IN_SCREEN"});
    Run(0.5f);
    EXPECT_EQ(raised.size(), 1u) << "the stage is built only once the screen is dark";
    RunUntilEnded(start);

    EXPECT_EQ(raised, (std::vector<std::string>{"FADE_IN_SCREEN", "STAGE_CONSTRUCTED", "STAGE_STARTED",
                                                "UI_CANVAS_TRANSITION HUD_CANVAS", "FADE_OUT_SCREEN"}));
    EXPECT_FALSE(CinematicManager::IsCinematicActive);
    EXPECT_TRUE(Near(platform->GetTransform().Position(), StageCenter(1)));
    EXPECT_FALSE(menuCamera->Enabled());
    EXPECT_TRUE(fpsCamera->Enabled());
    EXPECT_TRUE(weaponCamera->Enabled());
}

TEST_F(CinematicTest, ABonusStageIsPlayedWithThePlatformOffTheMap) {
    EventManager::NotifyEvent<int>(UIEvents::UI_BONUS_STAGE_SELECTED, 0);
    ASSERT_EQ(m_Mission->CurrentSelectedBonusStage(), 0);
    RunUntilEnded(m_Cinematics->StartRoutine(m_Cinematics->AnimateStageStart()));
    EXPECT_TRUE(Near(platform->GetTransform().Position(), CinematicManager::GAMEPLATFORM_OFFMAP_POSITION));
}

// With the time scale at 0, scaled waits would not pass. The fade takes about one real second, so
// after 66 frames the stage must be built, and the routine must then finish within one more
// second.
TEST_F(CinematicTest, FadesWaitInRealTimeSoAStageStartUnderAPausedClockStillBuildsTheStage) {
    engine::Time::SetTimeScale(0.0f);
    const engine::RoutineHandle start = m_Cinematics->StartRoutine(m_Cinematics->AnimateStageStart());
    Run(1.1f);
    EXPECT_EQ(raised.at(1), "STAGE_CONSTRUCTED");
    RunUntilEnded(start, 1.0f);
    EXPECT_FALSE(m_Engine->Routines().IsRunning(start));
    EXPECT_EQ(raised.back(), "FADE_OUT_SCREEN");
}

// ---- map camera flights ---------------------------------------------------------------------

TEST_F(CinematicTest, SelectingAStageFliesTheMapCameraThereAndALaterChoiceReplacesTheFlight) {
    EventManager::NotifyEvent<int>(UIEvents::UI_STAGE_SELECTED, 1);
    // A quarter second is short of the flight's full duration, so the camera must be between the
    // two stages when the second choice arrives. The run that follows covers one whole flight and
    // a little more, enough for the new flight alone.
    Run(0.25f);
    const glm::vec3 halfway = menuCamera->GetTransform().Position();
    EXPECT_FALSE(Near(halfway, CameraPosition(0)));
    EXPECT_FALSE(Near(halfway, CameraPosition(1)));
    EventManager::NotifyEvent<int>(UIEvents::UI_STAGE_SELECTED, 2);
    Run(CinematicManager::CAMERA_MOVE_TO_STAGE_DURATION + 0.05f);
    EXPECT_TRUE(Near(menuCamera->GetTransform().Position(), CameraPosition(2)));
    EXPECT_FALSE(engine::Tween::IsTweening(menuCamera->GetTransform()));
}

// ---- stage endings --------------------------------------------------------------------------

TEST_F(CinematicTest, AFirstClearDropsTheStatueAndFliesToTheNextStage) {
    // Stage 0 has just been cleared for the first time: both counters point at stage 1.
    SetProgress(3, 3);
    // The counters already point at stage 1, but the ending begins over the stage just cleared, so
    // the platform is put back there by hand.
    platform->GetTransform().SetPosition(StageCenter(0));
    const engine::RoutineHandle ending = m_Cinematics->StartRoutine(m_Cinematics->AnimateNewStageEnd());
    EXPECT_TRUE(CinematicManager::IsNewStageCinematicActive);
    // Just past the one-second fade to dark, when the map has been set up but the picture has not
    // returned. The new-stage flag must keep the abort from moving the platform to the furthest
    // stage, as an ordinary abort does.
    Run(1.05f);
    // "ABORT_GAME" came from the ending itself: the platform stays on the cleared stage for now.
    ASSERT_GE(raised.size(), 4u);
    EXPECT_EQ(raised[2], "ABORT_GAME");
    EXPECT_TRUE(Near(platform->GetTransform().Position(), StageCenter(0)));
    EXPECT_TRUE(Near(menuCamera->GetTransform().Position(), CameraPosition(0)));
    EXPECT_TRUE(menuCamera->Enabled());

    Run(1.0f + CinematicManager::GAME_PLATFORM_MOVEMENT_DURATION + 0.1f); // the fade back and the sinking
    EXPECT_TRUE(Statue(1).ActiveSelf() == false);
    EXPECT_TRUE(Statue(0).ActiveSelf()) << "the statue falls as the platform waits under the next stage";
    EXPECT_GT(Statue(0).GetTransform().Position().y, StageCenter(0).y);

    // What is left covers the rest of the fall and the flight to the next stage. The lower bound
    // catches an ending that skips them and jumps to the final positions.
    const float rest = RunUntilEnded(ending);
    EXPECT_GT(rest, 4.0f);
    EXPECT_EQ(raised, (std::vector<std::string>{"FADE_IN_SCREEN", "UI_CANVAS_TRANSITION MENU_CANVAS", "ABORT_GAME",
                                                "STAGE_END_ANIMATION_STARTED", "UI_CANVAS_TRANSITION DUMMY_CANVAS",
                                                "FADE_OUT_SCREEN", "STAGE_END_ANIMATION_FINISHED",
                                                "UI_CANVAS_TRANSITION MENU_CANVAS"}));
    EXPECT_TRUE(Near(Statue(0).GetTransform().Position(), StageCenter(0)));
    EXPECT_TRUE(Near(platform->GetTransform().Position(), StageCenter(1)));
    EXPECT_TRUE(Near(menuCamera->GetTransform().Position(), CameraPosition(1)));
    EXPECT_FALSE(CinematicManager::IsCinematicActive);
    EXPECT_FALSE(CinematicManager::IsNewStageCinematicActive);
    EXPECT_FALSE(engine::Tween::IsTweeningById(CinematicManager::TWEEN_ID));
}

TEST_F(CinematicTest, AFirstClearRepaintsBothMarkersOnTheMapThenThudsAndDustsTheStatuesLanding) {
    test::LogCapture log;
    RecordingMarkers& markers =
        m_Engine->CreateObject("StageIndicatorCanvas").AddComponent<RecordingMarkers>();
    markers.record = &raised;
    // Handed over before the ending starts, because the repaints come right after the map is
    // shown. The ending must then repaint the cleared stage 0 and the newly opened stage 1.
    m_Cinematics->stageIndicatorController = &markers;
    SetProgress(3, 3);
    const Played played = RunWatching(m_Cinematics->StartRoutine(m_Cinematics->AnimateNewStageEnd()));

    // The cleared stage and the one it opened, once the map is up and before the picture returns.
    const auto dummy = std::find(raised.begin(), raised.end(), "UI_CANVAS_TRANSITION DUMMY_CANVAS");
    ASSERT_NE(dummy, raised.end());
    EXPECT_EQ(std::vector<std::string>(dummy + 1, dummy + 4),
              (std::vector<std::string>{"REPAINT 0", "REPAINT 1", "FADE_OUT_SCREEN"}));

    // The fade out and back (2 s), the sinking (3 s), then the fall: the thud 0.2 s in, the dust
    // 0.5 s later deep under the cleared stage.
    EXPECT_NEAR(played.firstSound, 5.2f, 0.05f);
    EXPECT_EQ(played.mostVoices, 1u);
    EXPECT_NEAR(played.effectAt, 5.7f, 0.05f);
    EXPECT_EQ(played.effect, static_cast<int>(ParticleSystem::DUST_EXPLOSION));
    EXPECT_TRUE(Near(played.effectPosition,
                     StageCenter(0) - glm::vec3(0.0f, CinematicManager::DUST_EFFECT_DEPTH, 0.0f)));
    EXPECT_EQ(log.Count("is missing"), 0u) << "the built-in sound and the pool stand in for the designer's";
}

TEST_F(CinematicTest, AMapWithoutMarkersOrHitEffectPoolIsReportedOnceAndTheEndingStillRuns) {
    test::LogCapture log;
    // Takes the pools away from the code under test only. The ending is played twice, so that one
    // log entry per missing item proves the second run does not repeat the report.
    Managers::ObjectManager.Reset();
    for (int run = 0; run < 2; ++run) {
        SetProgress(3, 3);
        const Played played = RunWatching(m_Cinematics->StartRoutine(m_Cinematics->AnimateNewStageEnd()));
        EXPECT_GT(played.firstSound, 0.0f);
        EXPECT_EQ(played.effect, -1);
        EXPECT_TRUE(Near(menuCamera->GetTransform().Position(), CameraPosition(1)));
        EXPECT_FALSE(CinematicManager::IsNewStageCinematicActive);
    }
    EXPECT_EQ(log.Count("the stage-marker controller of the map (StageIndicatorController) is missing"), 1u);
    EXPECT_EQ(log.Count("the hit-effect pool (DUST_EXPLOSION) is missing"), 1u);
}

TEST_F(CinematicTest, AReplayedStageEndsOnTheMapOverTheStageJustPlayed) {
    struct Case {
        const char* what;
        int furthest;
        int current; // after the replay's last wave
        int replayed;
        int furthestStage;
    };
    // With the counters at 7 and 3, the next wave is the first of stage 1, so the stage just
    // replayed is 0, while the furthest wave 7 puts the platform on stage 2. At 12 and 12 there is
    // no next stage: both results must stay at stage 2, not step back to 1 or on to 3.
    for (const Case& c : {Case{"a middle stage", 7, 3, 0, 2},
                          // After the very last wave the current stage is still the last one.
                          Case{"the last stage after the campaign", 12, 12, 2, 2}}) {
        SCOPED_TRACE(c.what);
        raised.clear();
        SetProgress(c.furthest, c.current);
        const engine::RoutineHandle ending = m_Cinematics->StartRoutine(m_Cinematics->AnimateOldStageEnd());
        RunUntilEnded(ending);
        EXPECT_EQ(raised, (std::vector<std::string>{"FADE_IN_SCREEN", "UI_CANVAS_TRANSITION MENU_CANVAS", "ABORT_GAME",
                                                    "STAGE_END_ANIMATION_STARTED",
                                                    "UI_CANVAS_TRANSITION DUMMY_CANVAS",
                                                    "UI_STAGE_SELECTED " + std::to_string(c.replayed),
                                                    "FADE_OUT_SCREEN", "STAGE_END_ANIMATION_FINISHED",
                                                    "UI_CANVAS_TRANSITION MENU_CANVAS"}));
        EXPECT_TRUE(Near(platform->GetTransform().Position(), StageCenter(c.furthestStage)));
        // The selection event starts a camera flight, as a click on the map would. No time is
        // added after the ending, so the flight has to be over by the time the routine ends.
        EXPECT_TRUE(Near(menuCamera->GetTransform().Position(), CameraPosition(c.replayed)));
        EXPECT_TRUE(Statue(c.replayed).ActiveSelf());
        EXPECT_FALSE(CinematicManager::IsCinematicActive);
    }
}

TEST_F(CinematicTest, AStoppedEndingLeavesItsMotionAtItsEndsAndNothingMarkedRunning) {
    SetProgress(3, 3);
    platform->GetTransform().SetPosition(StageCenter(0));
    const engine::RoutineHandle ending = m_Cinematics->StartRoutine(m_Cinematics->AnimateNewStageEnd());
    // Two seconds of fades and half of the three-second sinking. Stopping here must complete the
    // motion, not freeze it: the platform is expected the full 3 units down, with no tween left
    // under the cinematic's id.
    Run(2.0f + 1.5f); // mid-way through the sinking
    ASSERT_TRUE(engine::Tween::IsTweeningById(CinematicManager::TWEEN_ID));
    m_Cinematics->StopRoutine(ending);
    EXPECT_FALSE(CinematicManager::IsCinematicActive);
    EXPECT_FALSE(CinematicManager::IsNewStageCinematicActive);
    EXPECT_FALSE(engine::Tween::IsTweeningById(CinematicManager::TWEEN_ID));
    EXPECT_TRUE(Near(platform->GetTransform().Position(), StageCenter(0) - glm::vec3(0.0f, 3.0f, 0.0f)));
    const std::size_t count = raised.size();
    Run(10.0f);
    EXPECT_EQ(raised.size(), count) << "a stopped ending raises nothing more";
}

TEST_F(CinematicTest, AbortingOutsideTheNewStageEndingPutsThePlatformBackAndShowsTheSkyDome) {
    // Furthest wave 7 is in stage 2 and current wave 3 in stage 1, so the two counters give
    // different answers. The abort must follow the furthest one and move the platform from stage 1
    // to stage 2.
    SetProgress(7, 3);
    platform->GetTransform().SetPosition(StageCenter(1));
    EventManager::NotifyEvent(StageEvents::BONUS_STAGE_STARTED);
    EXPECT_FALSE(platform->Find(StageMapLayout::SKY_DOME)->ActiveSelf());
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    EXPECT_TRUE(Near(platform->GetTransform().Position(), StageCenter(2)));
    EXPECT_TRUE(platform->Find(StageMapLayout::SKY_DOME)->ActiveSelf());
}

TEST_F(CinematicTest, MissingMapObjectsAreReportedOnceAndTheCinematicStillRuns) {
    test::LogCapture log;
    m_Engine->Destroy(*platform);
    Step();
    for (int run = 0; run < 2; ++run) {
        raised.clear();
        RunUntilEnded(m_Cinematics->StartRoutine(m_Cinematics->AnimateStageStart()));
        // Five is the full count of a normal stage start, so the missing platform may not cost any
        // event.
        EXPECT_EQ(raised.size(), 5u);
    }
    EXPECT_EQ(log.Count("\"GamePlatform\" is missing"), 1u);
}

// ---- boss entrances -------------------------------------------------------------------------

class BossEntranceTest : public CinematicTest {
protected:
    void SetUp() override {
        CinematicTest::SetUp();
        // Wave 0 lies in stage 0, whose start and target points are created below under the names
        // the entrances look up.
        SetProgress(0, 0);
        // The stage's boss points, looked up by name; the boss stands at the start.
        engine::SceneObject& start = m_Engine->CreateObject(StageMapLayout::BossStartPointName(0));
        start.GetTransform().SetPosition(glm::vec3(0.0f, 2.0f, 30.0f));
        start.GetTransform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        target = &m_Engine->CreateObject(StageMapLayout::BossTargetPointName(0));
        target->GetTransform().SetPosition(glm::vec3(1.0f, 0.0f, 15.0f));
        target->GetTransform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        boss = &m_Engine->CreateObject("Boss");
        // An entrance begins during play, so the player's cameras must be on beforehand. The list
        // is cleared afterwards so that tests compare what the entrance raised and nothing from
        // this setup.
        m_Cameras->ToGame();
        raised.clear();
    }

    CustomAnimation& Entrance(AnimationType type) {
        AnimationController* const controller = AnimationController::Instance();
        EXPECT_NE(controller, nullptr) << "the cinematic manager provides the entrances when the scene has none";
        return *controller->GetCustomAnimation(type);
    }
    engine::RoutineHandle Play(AnimationType type) {
        CustomAnimation& entrance = Entrance(type);
        // The routine belongs to the entrance component, not to the cinematic manager. It runs up
        // to its first wait before this returns.
        return entrance.StartRoutine(entrance.Initialize(*boss));
    }
    engine::Camera& EntranceCamera(AnimationType type) {
        // The unchecked cast holds only for types whose animation derives from
        // BossEntranceAnimation, such as the two used in these tests.
        return *static_cast<BossEntranceAnimation&>(Entrance(type)).animationCamera.Get();
    }

    engine::SceneObject* target = nullptr;
    engine::SceneObject* boss = nullptr;
};

TEST_F(BossEntranceTest, EachEntranceFilmsTheBossFromItsStartToItsTargetAndGivesThePictureBack) {
    struct Case {
        AnimationType type;
        float turn; // degrees to its right on arrival
    };
    for (const Case& c : {Case{AnimationType::JUMP_AND_TAUNT, 45.0f}, Case{AnimationType::MOVE_AND_TURN, 90.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        raised.clear();
        // Moves the boss away from where the last case left it, so finding it at the start point
        // proves that this entrance put it there.
        boss->GetTransform().SetPosition(glm::vec3(0.0f));
        const engine::RoutineHandle entrance = Play(c.type);
        Run(1.05f);
        EXPECT_TRUE(EntranceCamera(c.type).Enabled());
        EXPECT_FALSE(fpsCamera->Enabled());
        EXPECT_FALSE(weaponCamera->Enabled());
        EXPECT_FALSE(menuCamera->Enabled());
        EXPECT_TRUE(Near(boss->GetTransform().Position(), glm::vec3(0.0f, 2.0f, 30.0f))) << "put at the start";
        RunUntilEnded(entrance);

        EXPECT_EQ(raised, (std::vector<std::string>{"FADE_IN_SCREEN", "UI_CANVAS_TRANSITION DUMMY_CANVAS",
                                                    "WAVE_ENTRANCE_ANIMATION_STARTED", "FADE_OUT_SCREEN",
                                                    "WAVE_ENTRANCE_FINISH_FADEIN_STARTED Boss", "FADE_IN_SCREEN",
                                                    "WAVE_ENTRANCE_ANIMATION_FINISHED", "FADE_OUT_SCREEN",
                                                    "UI_CANVAS_TRANSITION HUD_CANVAS"}));
        EXPECT_TRUE(Near(boss->GetTransform().Position(), target->GetTransform().Position(), 0.1f));
        const glm::quat expected =
            glm::angleAxis(glm::radians(c.turn), glm::vec3(0.0f, 1.0f, 0.0f)) * target->GetTransform().Rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. The bound
        // allows an error of about 1.6 degrees. The target faces 180 degrees, so the bosses must
        // end at 225 for the leap and 270 for the walk.
        EXPECT_GT(std::abs(glm::dot(boss->GetTransform().Rotation(), expected)), 0.9999f);
        EXPECT_FALSE(EntranceCamera(c.type).Enabled());
        EXPECT_TRUE(fpsCamera->Enabled());
        EXPECT_TRUE(weaponCamera->Enabled());
    }
}

TEST_F(BossEntranceTest, TheLeapLandsWithAThudAndDustUnderItsTargetAndEachEntranceRoars) {
    struct Case {
        AnimationType type;
        std::size_t voices; // at once at most: the roar starts while the landing's thud still sounds
        bool leaps;
    };
    for (const Case& c :
         {Case{AnimationType::JUMP_AND_TAUNT, 2u, true}, Case{AnimationType::MOVE_AND_TURN, 1u, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A fresh capture for each case, so the counts below belong to that entrance alone.
        test::LogCapture log;
        boss->GetTransform().SetPosition(glm::vec3(0.0f));
        const Played played = RunWatching(Play(c.type));
        EXPECT_EQ(played.mostVoices, c.voices);
        EXPECT_EQ(log.Count("(audioSource and clip) is missing"), 0u)
            << "the built-in entrances have their sounds";
        if (!c.leaps) {
            // This also needs the dust of the leap before it to be back in the pool, since
            // RunWatching would take an effect still in use for a new one.
            EXPECT_EQ(played.effect, -1);
            continue;
        }
        // The fades to the entrance camera (2 s), the crouch and the flight (0.48 of its 2 s): the
        // thud and the dust 1 unit under the target at once.
        EXPECT_NEAR(played.firstSound, 2.96f, 0.05f);
        // The tolerance is barely more than one frame, so sound and dust must come from the same
        // moment of the landing.
        EXPECT_NEAR(played.effectAt, played.firstSound, 0.02f);
        EXPECT_EQ(played.effect, static_cast<int>(ParticleSystem::DUST_EXPLOSION));
        EXPECT_TRUE(Near(played.effectPosition,
                         target->GetTransform().Position() -
                             glm::vec3(0.0f, JumpAndTauntAnimation::LANDING_EFFECT_DEPTH, 0.0f)));
        EXPECT_EQ(log.Count("hit-effect pool"), 0u);
    }
}

TEST_F(BossEntranceTest, AnEntranceBegunWithTheFullScopeOpenLeavesTheWeaponCameraOff) {
    // A full scope hides the weapon camera. The entrance must give back the cameras as it found
    // them, not simply switch both on.
    weaponCamera->SetEnabled(false);
    RunUntilEnded(Play(AnimationType::JUMP_AND_TAUNT));
    EXPECT_TRUE(fpsCamera->Enabled());
    EXPECT_FALSE(weaponCamera->Enabled());
}

TEST_F(BossEntranceTest, LeavingForTheMapCutsTheEntranceShortWithoutHandingThePictureToPlay) {
    const engine::RoutineHandle entrance = Play(AnimationType::JUMP_AND_TAUNT);
    Run(1.5f);
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    // Checked without a step in between: the abort is delivered synchronously and must stop the
    // routine, switch the cameras and end the tween before NotifyEvent returns. The later run
    // shows that no finish event follows.
    EXPECT_FALSE(m_Engine->Routines().IsRunning(entrance));
    EXPECT_FALSE(EntranceCamera(AnimationType::JUMP_AND_TAUNT).Enabled());
    EXPECT_TRUE(menuCamera->Enabled());
    EXPECT_FALSE(fpsCamera->Enabled());
    EXPECT_FALSE(engine::Tween::IsTweeningById(BossEntranceAnimation::TWEEN_ID));
    Run(5.0f);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "WAVE_ENTRANCE_ANIMATION_FINISHED"), 0);
}

TEST_F(BossEntranceTest, RestartingTheWaveMidEntranceGivesThePictureBackOnce) {
    Play(AnimationType::MOVE_AND_TURN);
    Run(1.5f);
    EventManager::NotifyEvent(MissionEvents::RESTART_WAVE);
    Run(5.0f);
    // Exactly one finish: the restart must end the entrance properly, and the old routine must not
    // raise the event a second time during the five seconds that follow.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "WAVE_ENTRANCE_ANIMATION_FINISHED"), 1);
    EXPECT_EQ(raised.back(), "UI_CANVAS_TRANSITION HUD_CANVAS");
    EXPECT_TRUE(fpsCamera->Enabled());
    // A later entrance runs whole again.
    raised.clear();
    RunUntilEnded(Play(AnimationType::MOVE_AND_TURN));
    EXPECT_EQ(raised.back(), "UI_CANVAS_TRANSITION HUD_CANVAS");
    EXPECT_TRUE(Near(boss->GetTransform().Position(), target->GetTransform().Position(), 0.1f));
}

TEST_F(BossEntranceTest, ABossDestroyedMidEntranceEndsItEarlyAndStillRestoresPlay) {
    const engine::RoutineHandle entrance = Play(AnimationType::JUMP_AND_TAUNT);
    Run(1.5f);
    m_Engine->Destroy(*boss);
    RunUntilEnded(entrance, 5.0f);
    EXPECT_FALSE(m_Engine->Routines().IsRunning(entrance));
    // This event carries the boss's transform, so it cannot be raised once the boss is gone. The
    // steps that do not need the boss, up to the HUD canvas, must still happen.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "WAVE_ENTRANCE_FINISH_FADEIN_STARTED Boss"), 0);
    EXPECT_EQ(raised.back(), "UI_CANVAS_TRANSITION HUD_CANVAS");
    EXPECT_TRUE(fpsCamera->Enabled());
}

TEST_F(BossEntranceTest, AStageWithoutBossPointsIsReportedOnceAndTheBossEntersWhereItStands) {
    test::LogCapture log;
    m_Engine->Destroy(*target);
    m_Engine->Destroy(*cinematic::FindAnywhere(StageMapLayout::BossStartPointName(0)));
    Step();
    boss->GetTransform().SetPosition(glm::vec3(4.0f, 0.0f, 4.0f));
    for (int run = 0; run < 2; ++run) {
        raised.clear();
        RunUntilEnded(Play(AnimationType::MOVE_AND_TURN));
        EXPECT_EQ(raised.back(), "UI_CANVAS_TRANSITION HUD_CANVAS");
    }
    // With neither point to go to, the boss keeps its own position through both runs. The start
    // and target points are reported separately, once each.
    EXPECT_TRUE(Near(boss->GetTransform().Position(), glm::vec3(4.0f, 0.0f, 4.0f)));
    EXPECT_EQ(log.Count("the boss start point of stage 0"), 1u);
    EXPECT_EQ(log.Count("the boss target point of stage 0"), 1u);
}

// ---- map camera -----------------------------------------------------------------------------

class MapCameraMovementTest : public CinematicTest {
protected:
    void SetUp() override {
        CinematicTest::SetUp();
        engine::SceneObject& object = m_Engine->CreateObject("PanCamera");
        object.GetTransform().SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
        movement = &object.AddComponent<MapCameraMovement>();
        movement->m_MaxSpeed = 0.5f;
        // Two opposite corners of the box: x from -10 to 10 and z from -4 to 4. The y values
        // differ too, but panning leaves the height at 50.
        movement->m_BoundaryPoints = {glm::vec3(-10.0f, 50.0f, -4.0f), glm::vec3(10.0f, 7.0f, 4.0f)};
        // Replaces the real input. The function reads drag afresh on each call, so a test steers
        // the camera by assigning to it before a step.
        movement->dragInput = [this] { return drag; };
        Step();
    }
    [[nodiscard]] glm::vec3 Position() const { return movement->GetTransform().Position(); }

    MapCameraMovement* movement = nullptr;
    glm::vec2 drag{0.0f};
};

TEST_F(MapCameraMovementTest, ADragPansAtFullSpeedAndTheCameraCoastsToAStopAfterIt) {
    drag = {1.0f, -1.0f};
    Step();
    // One frame at full speed moves 0.5 units along each dragged axis, and the drag's y becomes
    // movement along z.
    EXPECT_TRUE(Near(Position(), glm::vec3(0.5f, 50.0f, -0.5f)));
    drag = {0.0f, 0.0f};
    Step();
    EXPECT_TRUE(movement->IsSlowingDown());
    // Taken after the first frame of coasting, so the later comparison shows that the camera went
    // on moving without a drag.
    const glm::vec3 coastStart = Position();
    Run(movement->m_StopDuration + 0.1f);
    EXPECT_FALSE(movement->IsSlowingDown());
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 0.0f);
    EXPECT_GT(Position().x, coastStart.x) << "it carries on in the last drag's direction";
    const glm::vec3 stopped = Position();
    Run(0.5f);
    EXPECT_TRUE(Near(Position(), stopped));
}

TEST_F(MapCameraMovementTest, TheBoxStopsEachAxisOnItsOwn) {
    movement->GetTransform().SetPosition(glm::vec3(0.0f, 50.0f, 3.8f));
    drag = {1.0f, 1.0f};
    Step();
    // A step to z = 4.3 would pass the edge at 4, so z keeps 3.8 and is not pushed onto the edge.
    EXPECT_TRUE(Near(Position(), glm::vec3(0.5f, 50.0f, 3.8f))) << "z would leave the box; x goes on";
    for (int i = 0; i < 100; ++i) {
        Step();
    }
    EXPECT_LT(Position().x, 10.0f);
    // A hundred steps of 0.5 would carry x far outside. The last one allowed ends near 9.5,
    // because x has to stay below 10.
    EXPECT_GT(Position().x, 9.0f);
    EXPECT_FLOAT_EQ(Position().y, 50.0f);
}

TEST_F(MapCameraMovementTest, TheCameraStaysStillOutsideTheMapsMenuCanvasDuringPlayAndCinematics) {
    // The drag is held through the whole test, so the state each case enters is what must stop the
    // camera.
    drag = {1.0f, 0.0f};
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"armory canvas", [] { cinematic::CanvasTransition("ARMORY_CANVAS"); },
         [] { cinematic::CanvasTransition("MENU_CANVAS"); }},
        {"cinematic", [] { CinematicManager::IsCinematicActive = true; },
         [] { CinematicManager::IsCinematicActive = false; }},
        {"stage in play", [this] { RunUntilEnded(m_Mission->StartRoutine(m_Mission->StartGame()), 3.0f); },
         [] { EventManager::NotifyEvent(MissionEvents::ABORT_GAME); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        const glm::vec3 before = Position();
        Run(0.2f);
        EXPECT_TRUE(Near(Position(), before));
        // One frame is enough to see movement again, since the drag is still held. Leaving also
        // restores the map state from which the next case starts.
        c.leave();
        Step();
        EXPECT_FALSE(Near(Position(), before)) << "it pans again once back on the map";
    }
}

} // namespace
} // namespace bulwark
