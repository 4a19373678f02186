/*
 * Feeds made-up signals to a Limiter, which rewrites the buffer it is given, and checks three
 * things: loud sound is held at the ceiling, quiet sound is left untouched, and the gain recovers
 * smoothly after a cut. The limiter keeps its gain from one Process call to the next. The second
 * and third tests depend on that, passing several buffers in turn through one limiter. Buffers
 * with more than one channel are interleaved frame by frame.
 */
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int RATE = 48000;

// Each channel of a frame gets the same value: with 2 channels, frame 3 fills elements 6 and 7.
std::vector<float> Sine(float amplitude, float hertz, int frames, int channels) {
    std::vector<float> out(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const float value = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / RATE);
        for (int c = 0; c < channels; ++c) {
            out[static_cast<std::size_t>(i * channels + c)] = value;
        }
    }
    return out;
}

// A shot as the mixer sums it: a noise burst with a sharp front and a decaying tail.
std::vector<float> Burst(float peak, int frames, int channels) {
    // The fixed seed repeats the same burst on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> out(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        // The envelope falls to about 37% of the peak every 0.03 s, which is 1440 frames at this
        // rate.
        const float envelope = peak * std::exp(-static_cast<float>(i) / (0.03f * RATE));
        const float value = envelope * noise(random);
        for (int c = 0; c < channels; ++c) {
            out[static_cast<std::size_t>(i * channels + c)] = value;
        }
    }
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(LimiterTest, LoudSoundNeverPassesTheCeilingAndStillReachesIt) {
    struct Case {
        const char* name;
        std::vector<float> signal;
        int channels;
    };
    std::vector<float> spike(2000, 0.1f);
    // One sample a hundred times louder than its surroundings: the gain has to be right on that
    // very sample, since there is no second one to catch up on.
    spike[1000] = 10.0f;
    std::vector<float> oneLoudChannel = Sine(0.3f, 220.0f, 4800, 2);
    // Odd elements belong to the second channel, which rises to 2.4 while the first stays at 0.3.
    // The gain has to follow the louder of the two.
    for (std::size_t i = 1; i < oneLoudChannel.size(); i += 2) {
        oneLoudChannel[i] *= 8.0f;
    }
    const Case cases[] = {
        {"shot at 4x full scale", Burst(4.0f, 9600, 2), 2},
        {"32 shots at once", Burst(32.0f, 9600, 2), 2},
        {"low tone at 3x", Sine(3.0f, 55.0f, 48000, 1), 1},
        {"one-sample spike", spike, 1},
        {"one loud channel", oneLoudChannel, 2},
    };
    const LimiterSettings settings;
    for (const Case& c : cases) {
        Limiter limiter(RATE, c.channels, settings);
        std::vector<float> out = c.signal;
        limiter.Process(out);
        EXPECT_LE(Peak(out), settings.ceiling * (1.0f + 1e-6f)) << c.name;
        // The loudest moment is brought to the ceiling, not flattened below it.
        EXPECT_GE(Peak(out), settings.ceiling * 0.999f) << c.name;
    }
}

TEST(LimiterTest, QuietSoundPassesBitForBitAlsoOnceABurstHasFaded) {
    Limiter limiter(RATE, 2);
    const std::vector<float> quiet = Sine(0.9f, 440.0f, 4800, 2);
    std::vector<float> out = quiet;
    limiter.Process(out);
    EXPECT_EQ(out, quiet);

    std::vector<float> shot = Burst(5.0f, 4800, 2);
    limiter.Process(shot);
    // The burst lasts only 0.1 s, so the gain is still on its way back when it ends.
    EXPECT_LT(limiter.Gain(), 1.0f);
    std::vector<float> silence(static_cast<std::size_t>(RATE * 2), 0.0f); // one second
    limiter.Process(silence);
    // The gain must return to exactly 1. A value just below it would still alter samples, and the
    // bitwise comparison that follows would fail.
    EXPECT_EQ(limiter.Gain(), 1.0f) << "fully recovered";
    out = quiet;
    limiter.Process(out);
    EXPECT_EQ(out, quiet);
}

TEST(LimiterTest, GainCutsAtOnceHoldsThenRecoversSmoothly) {
    const LimiterSettings settings;
    Limiter limiter(RATE, 1, settings);
    // A loud step: the first loud sample is already at the ceiling.
    std::vector<float> frame = {4.0f};
    // One frame per call lets the gain be read after each single sample.
    limiter.Process(frame);
    EXPECT_FLOAT_EQ(frame[0], settings.ceiling);
    const float cut = limiter.Gain();
    EXPECT_FLOAT_EQ(cut, settings.ceiling / 4.0f);

    const int holdFrames = static_cast<int>(std::lround(settings.holdSeconds * RATE));
    float previous = cut;
    int held = 0;
    float largestStep = 0.0f;
    for (int i = 0; i < RATE; ++i) {
        frame = {0.0f};
        limiter.Process(frame);
        const float gain = limiter.Gain();
        ASSERT_GE(gain, previous) << "release never dips at " << i;
        // The gain never falls in this loop, so an exact match with the cut value can only come
        // from the hold, before release begins. The loud frame itself is not counted.
        if (gain == cut) {
            ++held;
        }
        largestStep = std::max(largestStep, gain - previous);
        previous = gain;
    }
    EXPECT_EQ(held, holdFrames);
    // Smooth: no jump bigger than the first step of the exponential recovery, or the final snap.
    EXPECT_LT(largestStep, std::max(1.0f / (settings.releaseSeconds * RATE), 1e-4f));
    // One second of silence has to be enough for a full recovery from a cut to a quarter of the
    // ceiling.
    EXPECT_EQ(previous, 1.0f);
}

} // namespace
} // namespace engine
