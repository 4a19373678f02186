/*
 * Runs the game executable with its sound sent to a WAV file and checks the recording's format,
 * length and peak. RunArguments builds the shared command line, and ExpectRecordingOf reads the
 * file back once a run has exited with 0. The tests cover a headless run made twice for byte
 * equality, a windowed run with a device open, and a path that can't be written.
 */
#include "GameRun.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace bulwark::e2e {
namespace {

constexpr int MIXER_RATE = 48000;

std::vector<std::string> RunArguments(const std::filesystem::path& data, const std::filesystem::path& wav, int frames,
                                      const std::string& dt) {
    return {"--frames",     std::to_string(frames),
            "--fixed-dt",   dt,
            "--seed",       "1",
            "--data-dir",   data.string(),
            "--prefs",      (data / "prefs.json").string(),
            "--audio-out",  wav.string()};
}

void ExpectRecordingOf(const std::filesystem::path& wav, double seconds) {
    std::string error;
    const auto file = test::ReadWav(wav, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->sampleRate, MIXER_RATE);
    EXPECT_EQ(file->channels, 2);
    // The RIFF size field leaves out its own four bytes and the four-byte tag before it, hence 8
    // less than the file.
    EXPECT_EQ(file->riffSize, std::filesystem::file_size(wav) - 8) << "the header was finalised";
    // 45 frames of 0.02 s make 0.9 s, so 43200 sample frames at 48000 Hz, give or take one.
    EXPECT_NEAR(static_cast<double>(file->Frames()), seconds * MIXER_RATE, 1.0);
    EXPECT_LE(file->Peak(), 1.0f);
}

TEST(AudioOutRunTest, HeadlessRunWritesFrameTimeOfSoundAndTheSameFileEachTime) {
    const auto data = MakeTempFolder("audio-out");
    const auto first = data / "first.wav";
    const auto second = data / "second.wav";
    std::vector<std::string> arguments = RunArguments(data, first, 240, "0.0166667");
    arguments.insert(arguments.begin(), "--headless");
    const RunResult run = RunGame(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectRecordingOf(first, 240 * static_cast<double>(0.0166667f));

    // Works because RunArguments puts the WAV path last and "--headless" went in at the front;
    // everything else stays equal between the runs.
    arguments.back() = second.string();
    const RunResult again = RunGame(arguments);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(test::ReadBytes(first) == test::ReadBytes(second)) << "a fixed frame time gives the same file";
}

TEST(AudioOutRunTest, WindowedRunRecordsBesideTheDevice) {
    if (!CanRunWindowed()) {
        GTEST_SKIP() << "no display and no xvfb-run";
    }
    const auto data = MakeTempFolder("audio-out-windowed");
    const auto wav = data / "windowed.wav";
    // The dummy driver opens a device that plays nowhere, so the device and the file both run.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    const RunResult run = RunGame(RunArguments(data, wav, 45, "0.02"), true);
    // Cleared before the assertions, since a failed ASSERT returns at once and would leave the
    // variable set for later tests in this process.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Audio: device open (dummy"), std::string::npos) << run.output;
    ExpectRecordingOf(wav, 45 * static_cast<double>(0.02f));
}

TEST(AudioOutRunTest, AFileThatCannotBeWrittenIsABadOption) {
    const auto data = MakeTempFolder("audio-out-bad");
    // The parent folder is never created, so the file can't be opened.
    const auto wav = data / "no-such-folder" / "out.wav";
    std::vector<std::string> arguments = RunArguments(data, wav, 10, "0.02");
    arguments.insert(arguments.begin(), "--headless");
    const RunResult run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--audio-out: cannot write " + wav.string()), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(wav));
}

} // namespace
} // namespace bulwark::e2e
