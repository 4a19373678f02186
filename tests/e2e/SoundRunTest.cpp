// What a player hears, recorded with --audio-out: the menu's music unclipped, and silence once
// music and sound are switched off in the settings, on that run and the next.

#include "UiTreeRun.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace bulwark::e2e {
namespace {

constexpr double FRAME = 0.0166667;
constexpr int SETTINGS = AFTER_START_UP + 1;
constexpr int SETTINGS_OPEN = SETTINGS + 40; // the window's opening animation has ended

class SoundRunTest : public UiTreeRun {
protected:
    // Runs `script` recording the mix; the recording, read back.
    test::WavFile Record(const std::vector<std::string>& script) {
        const std::filesystem::path wav = MakeTempFolder("sound-run") / "mix.wav";
        Run(script, {"--audio-out", wav.string()});
        std::string error;
        std::optional<test::WavFile> file = test::ReadWav(wav, error);
        EXPECT_TRUE(file) << error;
        return file.value_or(test::WavFile{});
    }
    // RMS of the recording from `fromFrame` to `toFrame` (game frames).
    static float Rms(const test::WavFile& wav, int fromFrame, int toFrame) {
        const auto at = [&](int frame) { return static_cast<std::size_t>(frame * FRAME * wav.sampleRate); };
        return wav.Rms(at(fromFrame), at(toFrame) - at(fromFrame));
    }
};

TEST_F(SoundRunTest, TheMenuPlaysItsMusicWithoutClipping) {
    const test::WavFile wav = Record({QuitLine(AFTER_START_UP + 120)});
    EXPECT_GT(Rms(wav, AFTER_START_UP, AFTER_START_UP + 120), 0.02f) << "the menu is not silent";
    EXPECT_LT(wav.Peak(), 1.0f);
}

TEST_F(SoundRunTest, MusicAndSoundSwitchedOffInTheSettingsLeaveSilence) {
    Run({ClickLine(SETTINGS, "SettingsButton"), TreeLine(SETTINGS_OPEN, "settings.jsonl"),
         QuitLine(SETTINGS_OPEN + 1)});
    const UiTree settings = Tree("settings.jsonl");
    const UiElement* music = FindByTarget(settings, "UI_TOGGLE_MUSIC");
    const UiElement* sound = FindByTarget(settings, "UI_TOGGLE_SOUND");
    ASSERT_TRUE(music != nullptr && sound != nullptr);

    constexpr int MUSIC_OFF = SETTINGS_OPEN + 1;
    constexpr int SOUND_OFF = MUSIC_OFF + 30;
    constexpr int END = SOUND_OFF + 120;
    const test::WavFile wav =
        Record({ClickLine(SETTINGS, "SettingsButton"), ClickLine(MUSIC_OFF, music->path),
                ClickLine(SOUND_OFF, sound->path), QuitLine(END)});
    EXPECT_GT(Rms(wav, AFTER_START_UP, SETTINGS), 0.02f) << "music before the switches";
    // The music stops at once; the switch's own click still sounds until the sound goes off.
    EXPECT_LT(Rms(wav, MUSIC_OFF + 15, SOUND_OFF), 0.01f);
    const auto silentFrom = static_cast<std::size_t>((SOUND_OFF + 2) * FRAME * wav.sampleRate) * 2;
    const float after =
        silentFrom < wav.samples.size()
            ? *std::max_element(wav.samples.begin() + static_cast<std::ptrdiff_t>(silentFrom),
                                wav.samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); })
            : 1.0f;
    EXPECT_EQ(std::abs(after), 0.0f) << "sound off: not a sample above 0";
    EXPECT_EQ(PreferenceInt("MAIN_SOUND_ENABLED"), -1);

    // The next start stays silent: the choice survives, and the start-up does not override it.
    const test::WavFile again = Record({QuitLine(AFTER_START_UP + 60)});
    EXPECT_EQ(again.Peak(), 0.0f);
}

} // namespace
} // namespace bulwark::e2e
