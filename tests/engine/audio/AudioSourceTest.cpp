/*
 * Runs an AudioSource inside an Engine that is stepped by hand in frames of 0.1 s, so clip lengths
 * turn into exact frame counts. The fixture registers the AudioSystem, puts one source on one
 * object and gives it a one-second clip. Tests act on the source, step the engine, then read the
 * source's state, the system's voice count or samples rendered by its mixer. Time scale and log
 * level are static state shared by the whole process, which is why the fixture's destructor puts
 * them back.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include "ClipFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using testing::ConstantClip;

constexpr float DT = 0.1f;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        Log::SetMinimumLevel(LogLevel::Error);
        engine.AddSystem(audio);
        source.SetClip(ConstantClip(0.5f, 1000, 1000)); // one second
    }
    ~AudioSourceTest() override {
        Time::SetTimeScale(1.0f);
        Log::SetMinimumLevel(LogLevel::Info);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(DT);
        }
    }
    // How many frames of DT the main clip keeps playing, at most `limit`.
    int FramesUntilStopped(int limit = 100) {
        // The limit ends the loop for a clip that never stops, so such a test fails on the count
        // instead of hanging.
        int frames = 0;
        while (source.IsPlaying() && frames < limit) {
            engine.Step(DT);
            ++frames;
        }
        return frames;
    }

    AudioSystem audio; // outlives the engine, as every system must
    Engine engine;
    // Both references point into objects made through the engine, so they are declared after it:
    // members are initialised in declaration order.
    SceneObject& object = engine.CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, MainClipEndsAtItsLengthWithoutADevice) {
    ASSERT_FALSE(audio.HasDevice());
    struct Case {
        float pitch;
        int frames;
    };
    // The clip advances by DT * pitch each frame: at pitch 2 one second is used up in 5 frames, at
    // 0.5 in 20.
    for (const Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}}) {
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        Steps(2);
        EXPECT_NEAR(source.Time(), 2 * DT * c.pitch, 1e-4f);
        // The two frames already stepped above are added back, so the sum counts from Play().
        EXPECT_EQ(2 + FramesUntilStopped(), c.frames) << "pitch " << c.pitch;
        EXPECT_EQ(audio.VoiceCount(), 0u);
    }
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSoundButPauseDoes) {
    Time::SetTimeScale(0.0f);
    source.Play();
    // Sound runs on real time: three frames at time scale 0 still move the cursor to 0.3 s. The 50
    // paused frames add nothing, which leaves 0.7 s, or 7 frames, after UnPause.
    Steps(3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Steps(50);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(FramesUntilStopped(), 7);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilLoopIsTurnedOff) {
    source.SetLoop(true);
    source.Play();
    // 2.5 s of a one-second loop wraps twice and leaves the cursor at 0.5 s. With the loop off,
    // the current pass still plays out its last 5 frames.
    Steps(25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    source.SetLoop(false);
    EXPECT_EQ(FramesUntilStopped(), 5);
}

TEST_F(AudioSourceTest, OneShotsOverlapEndOnTheirOwnAndAreNotTheMainClip) {
    // 300 samples at 1000 per second last 0.3 s, or 3 frames. The first shot starts one frame
    // before the other two, so it ends one frame before them.
    const AudioClipPtr shortClip = ConstantClip(0.5f, 300, 1000);
    source.PlayOneShot(shortClip);
    Steps(1);
    source.PlayOneShot(shortClip);
    source.PlayOneShot(shortClip, 0.5f);
    EXPECT_EQ(audio.VoiceCount(), 3u);
    EXPECT_FALSE(source.IsPlaying());
    Steps(2);
    EXPECT_EQ(audio.VoiceCount(), 2u);
    Steps(1);
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingDuringTheDelay) {
    source.PlayDelayed(0.5f);
    Steps(4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    // Five frames of delay and ten of sound make 15.
    EXPECT_EQ(4 + FramesUntilStopped(), 15);
}

TEST_F(AudioSourceTest, StopDeactivationAndDestructionEndEveryVoice) {
    source.Play();
    source.PlayOneShot(source.Clip());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.VoiceCount(), 0u);

    source.Play();
    source.PlayOneShot(source.Clip());
    object.SetActive(false);
    EXPECT_EQ(audio.VoiceCount(), 0u);
    source.Play(); // a disabled source refuses to play
    EXPECT_EQ(audio.VoiceCount(), 0u);

    object.SetActive(true);
    source.Play();
    engine.Destroy(object);
    // The count is read one frame after Destroy, so the voices need not end inside the call
    // itself.
    Steps(1);
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, SourceVolumeOneShotScaleAndListenerVolumeScaleTheMix) {
    const int rate = audio.Mixer().OutputRate();
    // One second of sound at the mixer's own output rate.
    source.SetClip(ConstantClip(0.5f, rate, rate));
    source.SetVolume(0.5f);
    AudioListener::SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(source.Clip(), 0.5f);
    Steps(1); // the frame end hands the voices to the mixer
    std::vector<float> out(64 * 2);
    audio.Mixer().Render(out);
    for (const float sample : out) {
        // The main clip gives sample * source volume * listener volume = 0.125. The one-shot has
        // its own scale of 0.5 on top, 0.0625, and the two add up to 0.1875.
        ASSERT_FLOAT_EQ(sample, 0.5f * 0.5f * 0.5f + 0.5f * 0.5f * 0.5f * 0.5f);
    }
    AudioListener::SetVolume(0.0f);
    Steps(1);
    audio.Mixer().Render(out);
    // The first sample is checked too, so a fade down from the old volume would fail here.
    for (const float sample : out) {
        ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_TRUE(source.IsPlaying()) << "a silent listener does not stop sound";
}

TEST_F(AudioSourceTest, SettingsAreClampedAtTheBoundary) {
    source.SetVolume(3.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetPitch(0.0f);
    EXPECT_EQ(source.Pitch(), AudioSource::MIN_PITCH);
    AudioListener::SetVolume(7.0f);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    // Five seconds lies past the end of the one-second clip, so the cursor lands on its length.
    source.SetTime(5.0f);
    EXPECT_FLOAT_EQ(source.Time(), 1.0f);
}

TEST(AudioSystemTest, VoiceLimitReplacesTheOldestOneShot) {
    Log::SetMinimumLevel(LogLevel::Error);
    // The limit is a constructor setting, so this test builds its own system instead of using the
    // fixture. Six sounds are asked for, the main clip and five one-shots, and three voices
    // remain.
    AudioSystem audio({.maxVoices = 3});
    Engine engine;
    engine.AddSystem(audio);
    AudioSource& source = engine.CreateObject("Gun").AddComponent<AudioSource>();
    source.SetClip(ConstantClip(0.5f, 1000, 1000));
    source.Play();
    for (int i = 0; i < 5; ++i) {
        source.PlayOneShot(ConstantClip(0.5f, 1000, 1000));
    }
    EXPECT_EQ(audio.VoiceCount(), 3u);
    EXPECT_TRUE(source.IsPlaying()) << "one-shots make room before the main clip does";
    Log::SetMinimumLevel(LogLevel::Info);
}

} // namespace
} // namespace engine
