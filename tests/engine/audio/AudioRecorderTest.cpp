/*
 * Records short engine runs to WAV files and checks their length, level and exact bytes. RecordRun
 * builds a fresh audio system and engine per run, starts recording before the first frame and
 * stops after the last, so that two runs with equal input can be compared byte by byte. The tests
 * then read the finished files back from scratch paths.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include "ClipFixtures.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// One run: a looping tone and a one-shot every few frames, recorded for `frames` frames of `dt`.
// Without a device the recording renders the mixer itself.
void RecordRun(const std::filesystem::path& path, int frames, float dt, const AudioSettings& settings = {}) {
    Log::SetMinimumLevel(LogLevel::Error);
    AudioSystem audio(settings);
    if (settings.openDevice && !audio.HasDevice()) {
        // The skip returns from this helper only; the calling test goes on and has to check for it
        // itself.
        GTEST_SKIP() << "no sound device, not even the dummy one";
    }
    Engine engine;
    // The audio system is created before the engine and so is destroyed after it, which keeps it
    // alive as long as the engine that uses it.
    engine.AddSystem(audio);
    AudioSource& source = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(testing::RampClip(441, 44100)); // resampled to the mixer's rate
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    ASSERT_TRUE(audio.RecordTo(path));
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 7 == 0) {
            source.PlayOneShot(testing::ConstantClip(0.9f, 2000, 48000));
        }
        engine.Step(dt);
    }
    ASSERT_TRUE(audio.StopRecording());
    Log::SetMinimumLevel(LogLevel::Info);
}

// The expected length is frames * dt * 48000, for example 5 * 0.25 * 48000 = 60000. The tolerance
// of one sample covers the whole run, so a rounding error repeated in each frame would soon exceed
// it.
TEST(AudioRecorderTest, RecordsFrameTimeCarryingTheFractionOfASample) {
    struct Case {
        int frames;
        float dt;
    };
    // 1/60 s is 800 frames at 48 kHz; 0.0166667 s leaves a fraction each frame, 0.007 s a big one.
    const Case cases[] = {{60, 1.0f / 60.0f}, {300, 0.0166667f}, {71, 0.007f}, {5, 0.25f}};
    for (const Case& c : cases) {
        const auto path = testing::ScratchPath("length.wav");
        RecordRun(path, c.frames, c.dt);
        std::string error;
        const auto wav = bulwark::test::ReadWav(path, error);
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->sampleRate, 48000);
        EXPECT_EQ(wav->channels, 2);
        const double expected = static_cast<double>(c.frames) * c.dt * 48000.0;
        EXPECT_NEAR(static_cast<double>(wav->Frames()), expected, 1.0) << c.frames << " x " << c.dt;
        EXPECT_GT(wav->Peak(), 0.4f) << "the sources are heard";
        EXPECT_LE(wav->Peak(), 1.0f);
    }
}

TEST(AudioRecorderTest, TheSameRunWritesTheSameBytes) {
    const auto first = testing::ScratchPath("first.wav");
    const auto second = testing::ScratchPath("second.wav");
    RecordRun(first, 120, 0.0166667f);
    RecordRun(second, 120, 0.0166667f);
    const std::string bytes = bulwark::test::ReadBytes(first);
    // Rules out two files that match only because neither holds any sound.
    ASSERT_GT(bytes.size(), WavFileWriter::HEADER_BYTES);
    EXPECT_TRUE(bytes == bulwark::test::ReadBytes(second));
}

TEST(AudioRecorderTest, ADevicePlayingBesideTheFileLeavesTheFileAsItIsWithoutOne) {
    const auto alone = testing::ScratchPath("alone.wav");
    const auto beside = testing::ScratchPath("beside-device.wav");
    RecordRun(alone, 90, 0.0166667f);
    // The dummy driver's callback drains the device's mixer on its own thread at its own pace.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    RecordRun(beside, 90, 0.0166667f, {.openDevice = true, .bufferFrames = 256});
    unsetenv("SDL_AUDIODRIVER");
    // Without this return the comparison would run on a file that the skipped recording did not
    // write.
    if (::testing::Test::IsSkipped()) {
        return;
    }
    EXPECT_TRUE(bulwark::test::ReadBytes(alone) == bulwark::test::ReadBytes(beside));
}

// The parent folder does not exist, so the file cannot be opened. The error has to name the path,
// no frames may be counted, and stopping with no recording running still succeeds.
TEST(AudioRecorderTest, AnUnwritableFileIsRefusedAndNothingIsRecorded) {
    AudioSystem audio;
    const auto path = testing::ScratchPath("no-such-folder") / "x" / "out.wav";
    const Status recording = audio.RecordTo(path);
    ASSERT_FALSE(recording);
    EXPECT_NE(recording.Error().find(path.string()), std::string::npos);
    EXPECT_EQ(audio.RecordedFrames(), 0u);
    EXPECT_TRUE(audio.StopRecording());
}

} // namespace
} // namespace engine
