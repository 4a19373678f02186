/*
 * Drives the game's audio through the same events the game raises and reads the result from the
 * sources' volume, clip and voice count. AudioRig builds the engine, the settings component, a
 * fake play state and the audio objects, then swaps in short clips whose names and lengths the
 * tests know. Event effects are checked right after the notification where they must be immediate,
 * and after stepped frames where they take time. Events, preferences and listener volume are
 * process-wide, so the fixture resets them around each test.
 */
#include "audio/AudioManager.h"
#include "audio/AmbianceController.h"
#include "audio/MusicController.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/PreferencesManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"

#include "scenes/AudioBuilder.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bulwark::test {
namespace {

// Seconds per frame. Times turn into whole frame counts: a clip of 1 s lasts ten steps.
constexpr float DT = 0.1f;

// A clip of `seconds` at a low rate, named so that the test can tell the clips apart.
engine::AudioClipPtr Clip(std::string name, float seconds) {
    // At 1000 samples a second, a clip of 2 s needs only 2000 samples. The length is exact, and
    // the tests count on it.
    constexpr int RATE = 1000;
    return std::make_shared<const engine::AudioClip>(
        std::move(name), std::vector<float>(static_cast<std::size_t>(seconds * RATE), 0.25f), RATE);
}

// Paused or not at the test's word.
class FakePlay final : public engine::Component, public PlayState {
public:
    bool paused = false;
    [[nodiscard]] bool InGame() const override { return true; }
    [[nodiscard]] bool IsPaused() const override { return paused; }
    [[nodiscard]] std::optional<engine::Vec3> CurrentStageCentre() const override { return std::nullopt; }
    [[nodiscard]] std::optional<BonusStageView> SelectedBonusStageView() const override {
        return std::nullopt;
    }
};

// The audio as the root scene builds it, beside the settings component, with clips of the test's
// own in the playlists. The preference store outlives a rig: a second rig is the next start.
class AudioRig {
public:
    AudioRig() {
        engine.AddSystem(audio);
        engine.CreateObject("Preferences").AddComponent<PreferencesManager>();
        // The global refers to a component owned by this rig's engine, so it must not be used
        // after the rig is gone.
        Managers::PlayState = &engine.CreateObject("Mission").AddComponent<FakePlay>();
        manager = &BuildAudio(engine.CreateObject("AudioManager"));
        music = manager->m_MusicSource->GetSceneObject().GetComponent<MusicController>();
        ambiance = manager->m_AmbianceSource->GetSceneObject().GetComponent<AmbianceController>();
        // Everything the controllers draw on is replaced before the first Step, so no frame runs
        // with the built playlists or waits.
        music->m_MenuPlaylist = {Clip("menu0", 1.0f), Clip("menu1", 1.0f)};
        music->m_InGamePlaylist = {Clip("fight0", 2.0f), Clip("fight1", 2.0f)};
        music->m_AdditionalWaitBetweenClipsMin = 0.5f;
        music->m_AdditionalWaitBetweenClipsMax = 1.0f;
        ambiance->m_PlayList = {Clip("wind", 1.0f), Clip("crows", 1.0f)};
        ambiance->m_AdditionalWaitBetweenClipsMin = 0.5f;
        ambiance->m_AdditionalWaitBetweenClipsMax = 1.0f;
        engine.Step(DT); // the settings are raised before the first frame
    }
    // The body runs before the members are destroyed, so the global is cleared while the fake
    // still exists.
    ~AudioRig() { Managers::PlayState.Reset(); }

    /// Steps `seconds` of frames; returns the most voices heard in one of them.
    std::size_t StepSeconds(float seconds) {
        std::size_t voices = 0;
        // Adding 0.5 rounds to the nearest frame: 1.5 s makes 15 steps even if the float quotient
        // falls just short of 15.
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5f); ++i) {
            engine.Step(DT);
            voices = std::max(voices, audio.VoiceCount());
        }
        return voices;
    }
    [[nodiscard]] engine::AudioSource& MusicSource() const { return *manager->m_MusicSource.Get(); }
    [[nodiscard]] engine::AudioSource& AmbianceSource() const { return *manager->m_AmbianceSource.Get(); }
    // An empty name stands for silence, whether no clip was ever set or the last one has ended;
    // the tests use it to see the pauses between clips.
    [[nodiscard]] std::string MusicClip() const {
        return MusicSource().Clip() != nullptr && MusicSource().IsPlaying() ? MusicSource().Clip()->Name()
                                                                            : "";
    }

    // Members are destroyed in reverse order of declaration, so this has to stay above `engine`.
    engine::AudioSystem audio; // outlives the engine, as every system must
    engine::Engine engine;
    AudioManager* manager = nullptr;
    MusicController* music = nullptr;
    AmbianceController* ambiance = nullptr;
};

class AudioManagerTest : public ::testing::Test {
protected:
    // Handlers or settings left by an earlier test would change what a new rig does, so both are
    // cleared before the rig is built in the test body.
    AudioManagerTest() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Paths::SetAssetRoot(BULWARK_ASSET_DIR);
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
    }
    ~AudioManagerTest() override {
        EventManager::ResetForTesting();
        engine::Prefs::Reset();
        engine::AudioListener::SetVolume(1.0f);
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
};

TEST_F(AudioManagerTest, APlaylistPlaysInOrderAndLoopsWithAPauseBetweenClips) {
    AudioRig rig;
    EXPECT_EQ(rig.MusicClip(), "") << "no music before the menu is loaded";
    EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
    // Read without a step in between: the load event itself must start the first clip, or the list
    // begins with an empty name.
    std::vector<std::string> played{rig.MusicClip()};
    std::vector<int> gaps{0};
    // gaps[i] counts the silent frames after clip i. A clip is noted when sound returns after
    // silence or when the name changes. The limit of 100 frames leaves room for three clips of
    // about 10 frames with pauses of up to 21 each, 93 in all, before the fourth starts.
    for (int frame = 0; frame < 100 && played.size() < 4; ++frame) {
        rig.engine.Step(DT);
        const std::string now = rig.MusicClip();
        if (now.empty()) {
            ++gaps.back();
        } else if (gaps.back() > 0 || now != played.back()) {
            played.push_back(now);
            gaps.push_back(0);
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"menu0", "menu1", "menu0", "menu1"}));
    // The last entry belongs to a clip whose pause was not measured, so it is left out.
    for (std::size_t i = 0; i + 1 < gaps.size(); ++i) {
        // The pause is drawn in [0.5, 1] s; the player looks again at most that long after.
        EXPECT_GE(gaps[i], 1) << "pause " << i;
        // Ten frames for the longest pause, ten until the player looks again, and one for
        // rounding.
        EXPECT_LE(gaps[i], 21) << "pause " << i;
    }
}

// No frame is stepped in this test, so each volume has to be set by the event itself and not by a
// fade.
TEST_F(AudioManagerTest, MusicOffIsSilentAtOnceAndAPlaylistSwitchKeepsItSilentButStartsIt) {
    AudioRig rig;
    EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
    EXPECT_TRUE(rig.manager->IsMusicOn());
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_MUSIC, false);
    EXPECT_EQ(rig.MusicSource().Volume(), 0.0f);
    EXPECT_FALSE(rig.manager->IsMusicOn());

    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    EXPECT_EQ(rig.MusicClip(), "fight0");
    EXPECT_EQ(rig.MusicSource().Volume(), 0.0f);
    // The zero is held as the controller's maximum too, not just on the source.
    EXPECT_EQ(rig.music->m_MaxVolume, 0.0f);

    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_MUSIC, true);
    // The volume that returns is that of the playlist now running, in-game here, not the one that
    // ran when music was switched off.
    EXPECT_FLOAT_EQ(rig.MusicSource().Volume(), rig.music->m_InGameMusicVolume);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "MENU_CANVAS");
    EXPECT_FLOAT_EQ(rig.MusicSource().Volume(), rig.music->m_MainMusicVolume);
}

TEST_F(AudioManagerTest, EnteringTheMenuTwiceSwitchesThePlaylistOnce) {
    AudioRig rig;
    EventManager::NotifyEvent(StageEvents::BONUS_STAGE_STARTED);
    EXPECT_EQ(rig.MusicClip(), "fight0");
    // A change to a canvas other than the menu leaves the fight music running.
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "ARMORY_CANVAS");
    EXPECT_EQ(rig.MusicClip(), "fight0");
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "MENU_CANVAS");
    EXPECT_EQ(rig.MusicClip(), "menu0");
    rig.StepSeconds(0.5f);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "MENU_CANVAS");
    EXPECT_EQ(rig.MusicClip(), "menu0");
    // Five frames into a clip of 1 s the position is 0.5; a restart would have put it back to 0
    // under the same name.
    EXPECT_NEAR(rig.MusicSource().Time(), 0.5f, 1e-3f) << "the clip was not started again";
}

// Silence at the stage end is not the same as music switched off: the next playlist switch brings
// the volume back without a toggle.
TEST_F(AudioManagerTest, TheStageEndSilencesTheMusicUntilTheNextSwitch) {
    AudioRig rig;
    EventManager::NotifyEvent(StageEvents::STAGE_STARTED);
    EventManager::NotifyEvent(StageEvents::STAGE_END_ANIMATION_STARTED);
    EXPECT_EQ(rig.MusicSource().Volume(), 0.0f);
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "MENU_CANVAS");
    EXPECT_FLOAT_EQ(rig.MusicSource().Volume(), rig.music->m_MainMusicVolume);
}

TEST_F(AudioManagerTest, TheAmbianceFadesToItsTargetsInTheirTimesDuringWavesOnly) {
    AudioRig rig;
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_AMBIANCE, true);
    rig.StepSeconds(2.0f);
    EXPECT_EQ(rig.AmbianceSource().Volume(), 0.0f) << "turned on between waves: silent until a wave";

    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 1);
    rig.StepSeconds(1.5f);
    // The rise takes 3 s, so half of it is done after 1.5 s. One frame moves the volume by about
    // 0.033, so a tolerance of 0.02 does not let a whole frame of delay through.
    EXPECT_NEAR(rig.AmbianceSource().Volume(), 0.5f, 0.02f);
    // No event here starts the music, so the voices counted are ambiance clips.
    EXPECT_GT(rig.StepSeconds(1.5f), 0u) << "clips play during the wave";
    EXPECT_NEAR(rig.AmbianceSource().Volume(), 1.0f, 1e-3f);
    EXPECT_TRUE(rig.manager->IsAmbianceOn());

    EventManager::NotifyEvent<int>(MissionEvents::WAVE_CLEARED, 1);
    rig.StepSeconds(1.5f);
    EXPECT_NEAR(rig.AmbianceSource().Volume(), 0.5f, 0.02f);
    rig.StepSeconds(1.5f);
    EXPECT_NEAR(rig.AmbianceSource().Volume(), 0.0f, 1e-3f);
    // The setting was not touched, so IsAmbianceOn answers for what is sounding now and not for
    // the player's choice.
    EXPECT_FALSE(rig.manager->IsAmbianceOn());

    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 2);
    rig.StepSeconds(3.0f);
    // No WAVE_CLEARED comes first, so the abort has to end the wave for the ambiance on its own.
    EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    rig.StepSeconds(3.0f);
    EXPECT_NEAR(rig.AmbianceSource().Volume(), 0.0f, 1e-3f) << "a wave left for the menu is over";
}

TEST_F(AudioManagerTest, DisabledAmbianceStaysSilentThroughAWaveAndPausedPlayStartsNoClip) {
    AudioRig rig; // the ambiance is off on a first start
    EventManager::NotifyEvent<int>(MissionEvents::START_NEW_WAVE, 1);
    // 40 frames make 4 s, longer than the full rise of 3 s. ASSERT stops at the first audible
    // frame instead of reporting every later one.
    for (int frame = 0; frame < 40; ++frame) {
        rig.engine.Step(DT);
        ASSERT_EQ(rig.AmbianceSource().Volume(), 0.0f) << "frame " << frame;
    }
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_AMBIANCE, true);
    rig.StepSeconds(3.0f);
    EXPECT_NEAR(rig.AmbianceSource().Volume(), 1.0f, 1e-3f) << "turned on in a wave, it rises at once";
    EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_AMBIANCE, false);
    // Switching off cuts the sound without a step, unlike the end of a wave, which fades it.
    EXPECT_EQ(rig.AmbianceSource().Volume(), 0.0f);

    // The cast holds because the rig registered a FakePlay under this global.
    static_cast<FakePlay*>(Managers::PlayState.Get())->paused = true;
    rig.StepSeconds(3.0f); // the clips of before end
    EXPECT_EQ(rig.audio.VoiceCount(), 0u);
}

// The inner scope destroys the first rig before the second is built. Only the preference store is
// left alone in between; handlers are dropped and the listener is put back to full volume, so a
// sound that is off in the second rig can only come from the stored setting.
TEST_F(AudioManagerTest, SoundAndMusicSwitchesSurviveARestart) {
    {
        AudioRig first;
        EXPECT_TRUE(AudioManager::IsVolumeOn());
        EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_SOUND, false);
        EventManager::NotifyEvent<bool>(UIEvents::UI_TOGGLE_MUSIC, false);
        EXPECT_FALSE(AudioManager::IsVolumeOn());
    }
    EventManager::ResetForTesting();
    engine::AudioListener::SetVolume(1.0f);
    AudioRig second;
    EXPECT_FALSE(AudioManager::IsVolumeOn());
    EventManager::NotifyEvent(SceneEvents::MAIN_SCENE_LOAD_FINISHED);
    // The playlist starts even with music off, at no volume, so switching it on later finds a clip
    // running.
    EXPECT_EQ(second.MusicClip(), "menu0");
    EXPECT_FALSE(second.manager->IsMusicOn());
}

TEST_F(AudioManagerTest, HandlingSoundsPlayForEveryClassGroupButCount) {
    AudioRig rig;
    static_cast<FakePlay*>(Managers::PlayState.Get())->paused = true;
    rig.StepSeconds(2.0f); // no ambiance clip sounds any more
    // COUNT is the end of the loop and not a group, so it needs no sounds; asking for it below
    // must start no voice.
    for (int group = 0; group < static_cast<int>(WeaponClassGroup::COUNT); ++group) {
        EXPECT_FALSE(rig.manager->m_EquipSoundMap[static_cast<WeaponClassGroup>(group)].empty()) << group;
    }
    rig.manager->PlayWeaponEquipAudio(WeaponClassGroup::COUNT);
    EXPECT_EQ(rig.audio.VoiceCount(), 0u);
    rig.manager->PlayWeaponEquipAudio(WeaponClassGroup::SNIPER_RIFLE);
    // The voices stood at zero before, so this one is the equip sound, started by the call without
    // a frame.
    EXPECT_EQ(rig.audio.VoiceCount(), 1u);
}

} // namespace
} // namespace bulwark::test
