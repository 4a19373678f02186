/*
 * Feeds lists of voices to an AudioMixer and checks the rendered samples against values worked out
 * by hand. SetVoices hands over the whole wanted state and Render then produces the next frames,
 * so a change to a MixVoice counts only once the list is set again. A voice that keeps its id from
 * one list to the next also keeps its place in the clip.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"

#include "ClipFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::ConstantClip;
using testing::RampClip;

MixVoice VoiceOf(std::uint64_t id, AudioClipPtr clip, float gain = 1.0f) {
    MixVoice voice;
    voice.id = id;
    voice.clip = std::move(clip);
    voice.gain = gain;
    return voice;
}

// Prefills the buffer with -9, a value no test expects, so a sample that Render leaves unwritten
// makes the checks fail.
std::vector<float> Render(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * static_cast<std::size_t>(mixer.Channels()), -9.0f);
    mixer.Render(out);
    return out;
}

// The gains give 0.5 * 1 + 0.5 * 0.5 = 0.75 in both channels. Three voices at full gain would add
// up to 1.5, which the limiter holds at its ceiling.
TEST(AudioMixerTest, VoicesSumScaledByTheirGainIntoEveryChannel) {
    AudioMixer mixer(1000, 2);
    mixer.SetVoices({VoiceOf(1, ConstantClip(0.5f, 100, 1000)), VoiceOf(2, ConstantClip(0.5f, 100, 1000), 0.5f)});
    for (const float sample : Render(mixer, 50)) {
        ASSERT_FLOAT_EQ(sample, 0.75f);
    }
    // A sum beyond full scale is limited to the master ceiling, never wrapped or clipped.
    mixer.SetVoices({VoiceOf(1, ConstantClip(0.5f, 100, 1000)), VoiceOf(2, ConstantClip(0.5f, 100, 1000)),
                     VoiceOf(3, ConstantClip(0.5f, 100, 1000))});
    for (const float sample : Render(mixer, 10)) {
        ASSERT_FLOAT_EQ(sample, LimiterSettings{}.ceiling);
    }
}

TEST(AudioMixerTest, AVolleyOfThirtyTwoShotsIsTurnedDownNeverClipped) {
    const ClipLibrary library = ClipLibrary::Synthesize();
    const std::vector<AudioClipPtr> shots = library.Gunshots(GunshotKind::Shotgun);
    ASSERT_FALSE(shots.empty());
    AudioMixer mixer(48000, 2);
    std::vector<MixVoice> volley;
    // Ids start at 1 and differ for each shot, while the clips repeat in turn when there are fewer
    // than 32 of them.
    for (std::uint64_t i = 0; i < 32; ++i) {
        volley.push_back(VoiceOf(i + 1, shots[i % shots.size()]));
    }
    mixer.SetVoices(volley);
    const std::vector<float> out = Render(mixer, 24000);
    float peak = 0.0f;
    for (const float sample : out) {
        peak = std::max(peak, std::fabs(sample));
    }
    // The upper bound leaves room for float rounding only. The lower one makes sure the limiter
    // does not turn the volley down further than needed.
    EXPECT_LE(peak, LimiterSettings{}.ceiling * (1.0f + 1e-6f));
    EXPECT_GE(peak, LimiterSettings{}.ceiling * 0.999f) << "the volley still hits the ceiling";
}

// Each output frame advances the clip by pitch * clipRate / 2000 samples. Pitch 2 at 4000 Hz steps
// 4 samples a frame, so 100 samples last 25 frames; pitch 0.5 at 2000 Hz makes them last 200.
TEST(AudioMixerTest, PitchAndSampleRateSetHowLongAClipSounds) {
    struct Case {
        float pitch;
        int clipRate;
        std::size_t soundingFrames;
    };
    // 100 clip samples rendered at 2000 Hz output.
    const Case cases[] = {{1.0f, 2000, 100}, {2.0f, 2000, 50}, {0.5f, 2000, 200}, {1.0f, 1000, 200}, {2.0f, 4000, 25}};
    for (const Case& c : cases) {
        AudioMixer mixer(2000, 1);
        MixVoice voice = VoiceOf(1, ConstantClip(0.5f, 100, c.clipRate));
        voice.pitch = c.pitch;
        mixer.SetVoices({voice});
        const std::vector<float> out = Render(mixer, 400);
        std::size_t sounding = 0;
        while (sounding < out.size() && out[sounding] != 0.0f) {
            ++sounding;
        }
        EXPECT_EQ(sounding, c.soundingFrames) << "pitch " << c.pitch << " rate " << c.clipRate;
        for (std::size_t i = sounding; i < out.size(); ++i) {
            ASSERT_EQ(out[i], 0.0f) << "sound after the end at " << i;
        }
        EXPECT_EQ(mixer.SoundingVoiceCount(), 0u);
    }
}

TEST(AudioMixerTest, LoopingVoiceWrapsToItsStart) {
    AudioMixer mixer(1000, 1);
    MixVoice voice = VoiceOf(1, RampClip(10, 1000));
    voice.loop = true;
    mixer.SetVoices({voice});
    // 35 frames over a clip of 10 wrap three times and stop halfway through the fourth pass.
    const std::vector<float> out = Render(mixer, 35);
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_NEAR(out[i], static_cast<float>(i % 10) / 10.0f, 1e-6f) << i;
    }
    EXPECT_EQ(mixer.SoundingVoiceCount(), 1u);
}

// The ramp's value tells the position: sample n of 100 reads n / 100. Ten frames end on 0.09, the
// pause adds silence without moving on, and the next frame reads 0.10.
TEST(AudioMixerTest, PausedVoiceHoldsItsPlaceAndSeekJumps) {
    AudioMixer mixer(1000, 1);
    MixVoice voice = VoiceOf(1, RampClip(100, 1000));
    mixer.SetVoices({voice});
    EXPECT_NEAR(Render(mixer, 10).back(), 0.09f, 1e-6f);

    voice.paused = true;
    mixer.SetVoices({voice});
    for (const float sample : Render(mixer, 20)) {
        ASSERT_EQ(sample, 0.0f);
    }
    voice.paused = false;
    mixer.SetVoices({voice});
    EXPECT_NEAR(Render(mixer, 1).front(), 0.10f, 1e-6f) << "resumes where it was held";

    // At 1000 Hz, 0.05 s is sample 50, hence 0.50. The raised serial marks this as a new seek for
    // a voice that is already playing.
    voice.startSeconds = 0.05;
    ++voice.seekSerial;
    mixer.SetVoices({voice});
    EXPECT_NEAR(Render(mixer, 1).front(), 0.50f, 1e-6f);

    mixer.SetVoices({});
    for (const float sample : Render(mixer, 5)) {
        ASSERT_EQ(sample, 0.0f) << "a voice left out of the list stops";
    }
}

} // namespace
} // namespace engine
