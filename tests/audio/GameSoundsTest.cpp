/*
 * Measures the turret clips of the sound library by their samples instead of by ear. Peak() and
 * Rms() reduce a span of samples to one loudness figure; the first test holds these against a
 * table of limits, the second compares stretches of the gun loop with each other. Clips are
 * fetched by name from GameSounds::Library(), and the check for a missing clip has to come before
 * its samples are touched.
 */
#include "audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

namespace bulwark::test {
namespace {

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Loudness over the whole span, where Peak() sees a single sample: 0.5, -0.5, 0, 0 has a peak of
// 0.5 but an RMS of about 0.35. The span must not be empty, as the sum is divided by its size.
double Rms(std::span<const float> samples) {
    double energy = 0.0;
    for (const float sample : samples) {
        energy += static_cast<double>(sample) * sample;
    }
    return std::sqrt(energy / static_cast<double>(samples.size()));
}

TEST(GameSoundsTest, TurretClipsLeaveHeadroomForManyAtOnce) {
    // The loudest a clip may peak: the ones that play often or together are quieter.
    const struct {
        std::string_view name;
        float peak;
    } clips[] = {
        {GameSounds::TURRET_GUN_LOOP, 0.5f},     {GameSounds::TURRET_GUN_TAIL, 0.5f},
        {GameSounds::TURRET_CANNON_FIRE, 0.75f}, {GameSounds::TURRET_BOLT_FIRE, 0.6f},
        {GameSounds::TURRET_ROCKET_LAUNCH, 0.6f}, {GameSounds::TURRET_SWARM_LAUNCH, 0.35f},
        {GameSounds::TURRET_EXPLOSION, 0.75f},   {GameSounds::TURRET_PLACE, 0.6f},
    };
    for (const auto& clip : clips) {
        const engine::AudioClipPtr sound = GameSounds::Library().Get(clip.name);
        ASSERT_TRUE(sound) << clip.name;
        const auto samples = sound->Samples();
        EXPECT_LE(Peak(samples), clip.peak + 1e-4f) << clip.name;
        // The peak must also exceed half its limit, so a clip that became far too quiet fails too:
        // the cannon at 0.75 has to peak between 0.375 and 0.75.
        EXPECT_GT(Peak(samples), 0.5f * clip.peak) << clip.name;
        EXPECT_GT(Rms(samples), 0.02) << clip.name;
        // The loop repeats, so it has to keep its level to the end and is left out of the decay
        // check.
        if (clip.name == GameSounds::TURRET_GUN_LOOP) {
            continue;
        }
        // A one-shot dies away: its last tenth is far quieter than its first.
        const std::size_t tenth = samples.size() / 10;
        EXPECT_LT(Rms(samples.last(tenth)), 0.25 * Rms(samples.first(tenth))) << clip.name;
    }
}

TEST(GameSoundsTest, TheGunLoopFiresEvenlyAndJoinsWithoutAClick) {
    const engine::AudioClipPtr loop = GameSounds::Library().Get(GameSounds::TURRET_GUN_LOOP);
    ASSERT_TRUE(loop);
    const auto samples = loop->Samples();
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // The seam is the step from the last sample back to the first. It may be as large as the
    // largest step inside the loop, which the ear already hears as part of the sound.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // Rapid fire with no gap: every 50 ms of the loop (one round) is about as loud as the others.
    const auto window = static_cast<std::size_t>(0.05f * static_cast<float>(loop->SampleRate()));
    double quietest = 1.0;
    double loudest = 0.0;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        const double rms = Rms(samples.subspan(at, window));
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    // With a loudest window of 0.2, the quietest has to stay above 0.12; a pause between rounds
    // would pull one window below that.
    EXPECT_GT(quietest, 0.6 * loudest);
}

} // namespace
} // namespace bulwark::test
