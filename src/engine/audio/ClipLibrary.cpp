/*
 * Builds the game's sounds in memory from recipes and serves them by name. Synthesize runs each
 * recipe with a random generator seeded from the clip's name, and Add stores the samples as a
 * shared clip. Recipes lay noise, clicks, thumps and tones into a synth buffer, finish it and move
 * its samples out. The naming pattern of the gunshot_, impact_ and ui_ clips ties Synthesize to
 * the lookups Gunshots, Impacts and Ui, and the name tables must follow the order of the enums
 * that index them.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

using synth::Buffer;
using synth::Rng;

// Effects keep their highs; loops are mostly low and long, so they are made at half the rate.
constexpr int EFFECT_RATE = 44100;
constexpr int LOOP_RATE = 22050;

// One row per weapon sound. The tau fields are decay times; pitch variants scale bodyCut and both
// thump frequencies, while the settings of the crack and the echo stay the same.
struct GunshotRecipe {
    std::string_view name;
    float length;     // s
    float crack;      // gain of the supersonic crack
    float bodyCut;    // Hz, low-pass of the muzzle blast
    float bodyTau;    // s
    float thumpHigh;  // Hz, start of the low sweep
    float thumpLow;   // Hz
    float thumpTau;   // s
    float tailTau;    // s, the echo off the field
    float tailGain;
};

// GunshotName indexes this table with the value of GunshotKind, so a row's place matters as much
// as its contents. The names also go into the clip names, as in gunshot_smg_1.
constexpr std::array<GunshotRecipe, 6> GUNSHOTS{{
    {"handgun", 0.45f, 0.6f, 3200.0f, 0.045f, 150.0f, 60.0f, 0.05f, 0.16f, 0.25f},
    {"shotgun", 0.95f, 0.5f, 1800.0f, 0.11f, 110.0f, 42.0f, 0.12f, 0.35f, 0.4f},
    {"smg", 0.32f, 0.5f, 4200.0f, 0.028f, 180.0f, 75.0f, 0.03f, 0.1f, 0.2f},
    {"assault_rifle", 0.55f, 0.8f, 3600.0f, 0.055f, 130.0f, 52.0f, 0.065f, 0.2f, 0.3f},
    {"sniper", 1.3f, 1.2f, 2600.0f, 0.09f, 95.0f, 36.0f, 0.14f, 0.5f, 0.45f},
    {"machine_gun", 0.45f, 0.7f, 3000.0f, 0.06f, 115.0f, 48.0f, 0.07f, 0.18f, 0.3f},
}};

// Indexed by ImpactSurface. Impact treats a name it does not match as concrete, so a new surface
// needs a branch of its own there.
constexpr std::array<std::string_view, 5> SURFACES{"flesh", "dirt", "wood", "metal", "concrete"};
// Indexed by UiSound; a name that UiSoundSamples does not match gets the reward sound.
constexpr std::array<std::string_view, 6> UI_NAMES{"click", "back", "purchase", "error", "toggle", "reward"};

// The ratios are not whole multiples of the first, which makes a struck tone sound like metal
// instead of a clear note. At 1850 Hz the second partial lies at 2719.5 Hz.
constexpr std::array<float, 5> METAL_RATIOS{1.0f, 1.47f, 2.09f, 2.56f, 3.31f};
// Harmonic weights of a soft chime (Pluck and Tone take weights of harmonics 1, 2, 3...).
constexpr std::array<float, 4> CHIME{1.0f, 0.3f, 0.12f, 0.05f};
// Partials of a small bell (Ring takes frequency ratios).
constexpr std::array<float, 4> BELL_RATIOS{1.0f, 2.0f, 2.76f, 5.4f};
constexpr std::array<float, 3> SOFT{1.0f, 0.2f, 0.05f};
// Only the odd harmonics 1, 3 and 5, at about 1/n each, which leans towards a square wave.
constexpr std::array<float, 5> BUZZ{1.0f, 0.0f, 0.33f, 0.0f, 0.2f};

// Equal temperament, 12 steps to the octave: Note(12) is 880 Hz and Note(15) about 1046.5 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Layers four parts that start within the first 20 ms. The variant's pitch shifts the blast and
// the thump: at 0.96 the handgun's blast cutoff starts at 3072 Hz instead of 3200 and falls
// towards 800.
std::vector<float> Gunshot(const GunshotRecipe& r, Rng& rng, float pitch) {
    Buffer b(r.length, EFFECT_RATE);
    // The crack: a bright burst of a few ms.
    b.Noise(rng, 0.0f, 0.02f, 0.0003f, 0.004f, 1800.0f, 12000.0f, 9000.0f, 0.01f, r.crack * 1.5f);
    // The blast: low-passed noise whose cutoff falls as the gas expands.
    b.Noise(rng, 0.0f, r.length, 0.0008f, r.bodyTau, 60.0f, r.bodyCut * pitch, r.bodyCut * 0.25f, r.bodyTau,
            1.6f);
    b.Thump(0.0f, r.thumpHigh * pitch, r.thumpLow * pitch, 0.03f, r.thumpTau, 0.9f);
    // The echo, dull and late.
    b.Noise(rng, 0.02f, r.length - 0.02f, 0.03f, r.tailTau, 80.0f, 900.0f, 350.0f, r.tailTau, r.tailGain);
    b.Finish(1.8f, 0.9f);
    // Samples returns a reference to the buffer's own vector, so without the move the return would
    // copy it.
    return std::move(b.Samples());
}

std::vector<float> DryFire(Rng& rng) {
    Buffer b(0.15f, EFFECT_RATE);
    b.Click(rng, 0.0f, 3200.0f, 8.0f, 0.012f, 1.0f);
    b.Click(rng, 0.045f, 2500.0f, 6.0f, 0.01f, 0.5f);
    b.Finish(1.0f, 0.6f);
    return std::move(b.Samples());
}

// Makes one of three handling sounds in a 0.4 s buffer; a value of which other than 0 or 1 gives
// the bolt.
std::vector<float> Reload(Rng& rng, int which) {
    Buffer b(0.4f, EFFECT_RATE);
    switch (which) {
    case 0: // magazine out: release click, slide, a lighter click
        b.Click(rng, 0.0f, 2400.0f, 6.0f, 0.015f, 1.0f);
        b.Noise(rng, 0.02f, 0.13f, 0.02f, 0.06f, 900.0f, 2200.0f, 1500.0f, 0.1f, 0.4f);
        b.Click(rng, 0.17f, 1900.0f, 5.0f, 0.012f, 0.6f);
        break;
    case 1: // magazine in: slide, then the latch with a low knock
        b.Noise(rng, 0.0f, 0.08f, 0.02f, 0.04f, 900.0f, 2000.0f, 1400.0f, 0.1f, 0.35f);
        // Click, thump and ring share the start at 0.09 s, just after the 0.08 s slide, so they
        // are heard as one latch.
        b.Click(rng, 0.09f, 1800.0f, 5.0f, 0.02f, 1.0f);
        b.Thump(0.09f, 260.0f, 180.0f, 0.02f, 0.03f, 0.6f);
        b.Ring(0.09f, 3100.0f, METAL_RATIOS, 0.05f, 0.15f);
        break;
    default: // bolt: back and forward
        b.Click(rng, 0.0f, 2600.0f, 6.0f, 0.015f, 0.8f);
        b.Noise(rng, 0.01f, 0.1f, 0.01f, 0.05f, 1200.0f, 3000.0f, 1800.0f, 0.1f, 0.3f);
        b.Click(rng, 0.14f, 2200.0f, 5.0f, 0.02f, 1.0f);
        b.Ring(0.14f, 2900.0f, METAL_RATIOS, 0.06f, 0.2f);
        break;
    }
    b.Finish(1.0f, 0.7f);
    return std::move(b.Samples());
}

// Each surface has its own buffer length and mix of layers. Pitch scales some layers and leaves
// others fixed, so variants differ slightly in balance as well as in height.
std::vector<float> Impact(std::string_view surface, Rng& rng, float pitch) {
    if (surface == "flesh") {
        Buffer b(0.3f, EFFECT_RATE);
        b.Thump(0.0f, 120.0f * pitch, 60.0f, 0.02f, 0.05f, 1.0f);
        b.Noise(rng, 0.0f, 0.3f, 0.002f, 0.06f, 100.0f, 900.0f * pitch, 250.0f, 0.08f, 1.0f);
        b.Finish(1.5f, 0.8f);
        return std::move(b.Samples());
    }
    if (surface == "dirt") {
        Buffer b(0.4f, EFFECT_RATE);
        b.Noise(rng, 0.0f, 0.4f, 0.001f, 0.07f, 120.0f, 2800.0f * pitch, 400.0f, 0.05f, 1.0f);
        b.Thump(0.0f, 90.0f, 55.0f, 0.02f, 0.04f, 0.5f);
        for (int grain = 0; grain < 8; ++grain) {
            b.Click(rng, rng.Uniform(0.02f, 0.3f), rng.Uniform(900.0f, 2000.0f), 2.0f, 0.004f, 0.25f);
        }
        b.Finish(1.4f, 0.75f);
        return std::move(b.Samples());
    }
    if (surface == "wood") {
        Buffer b(0.25f, EFFECT_RATE);
        b.Click(rng, 0.0f, 520.0f * pitch, 6.0f, 0.045f, 1.0f);
        b.Click(rng, 0.0f, 1150.0f * pitch, 7.0f, 0.03f, 0.6f);
        b.Noise(rng, 0.0f, 0.05f, 0.0005f, 0.008f, 1500.0f, 7000.0f, 4000.0f, 0.01f, 0.5f);
        b.Finish(1.3f, 0.8f);
        return std::move(b.Samples());
    }
    if (surface == "metal") {
        Buffer b(0.7f, EFFECT_RATE);
        b.Noise(rng, 0.0f, 0.02f, 0.0003f, 0.003f, 2500.0f, 12000.0f, 9000.0f, 0.01f, 0.8f);
        // Two sets of the same ratios overlap; the lower one has the shorter decay and less than
        // half the gain.
        b.Ring(0.0f, 1850.0f * pitch, METAL_RATIOS, 0.22f, 0.9f);
        b.Ring(0.0f, 730.0f * pitch, METAL_RATIOS, 0.12f, 0.4f);
        b.Finish(1.2f, 0.75f);
        return std::move(b.Samples());
    }
    // concrete
    Buffer b(0.35f, EFFECT_RATE);
    b.Noise(rng, 0.0f, 0.1f, 0.0003f, 0.025f, 1500.0f, 10000.0f * pitch, 5000.0f, 0.02f, 1.0f);
    b.Thump(0.0f, 110.0f, 70.0f, 0.02f, 0.03f, 0.5f);
    for (int grain = 0; grain < 6; ++grain) {
        b.Click(rng, rng.Uniform(0.03f, 0.25f), rng.Uniform(2500.0f, 5000.0f), 3.0f, 0.003f, 0.3f);
    }
    b.Finish(1.4f, 0.75f);
    return std::move(b.Samples());
}

// Size stretches the whole sound: 1 gives 2.8 s, 0.85 gives 2.56 s and 0.35 gives 1.76 s, with the
// decay times growing along.
std::vector<float> Explosion(Rng& rng, float size) {
    Buffer b(1.2f + 1.6f * size, EFFECT_RATE);
    const float length = 1.2f + 1.6f * size;
    b.Noise(rng, 0.0f, length, 0.004f, 0.25f + 0.4f * size, 30.0f, 5000.0f, 160.0f, 0.3f * size + 0.1f, 1.4f);
    b.Noise(rng, 0.0f, length, 0.05f, 0.5f + 0.7f * size, 20.0f, 180.0f, 90.0f, 0.5f, 0.9f);
    b.Thump(0.0f, 70.0f, 24.0f, 0.08f, 0.2f + 0.2f * size, 1.2f);
    // The cast drops the fraction, so sizes 1, 0.85 and 0.35 give 16, 14 and 9 crackles. A smaller
    // blast also packs them into less time: up to 0.345 s at size 0.35, against 0.8 s at size 1.
    for (int crackle = 0; crackle < static_cast<int>(6 + 10 * size); ++crackle) {
        b.Click(rng, rng.Uniform(0.02f, 0.7f * size + 0.1f), rng.Uniform(800.0f, 3000.0f), 2.0f, 0.006f,
                rng.Uniform(0.1f, 0.35f));
    }
    b.Finish(2.2f, 0.95f);
    return std::move(b.Samples());
}

// A heavy stone block landing: a deep body thump, the ground's rumble and scattering grit.
std::vector<float> StoneThud(Rng& rng) {
    Buffer b(1.6f, EFFECT_RATE);
    b.Thump(0.0f, 55.0f, 30.0f, 0.12f, 0.35f, 1.4f);
    b.Noise(rng, 0.0f, 1.4f, 0.003f, 0.45f, 25.0f, 400.0f, 120.0f, 0.4f, 0.9f);
    b.Noise(rng, 0.0f, 0.2f, 0.001f, 0.05f, 300.0f, 3000.0f, 900.0f, 0.05f, 0.5f);
    // The grit starts 0.05 s after the impact and thins out by 0.9 s, while the rumble goes on
    // below it.
    for (int grain = 0; grain < 14; ++grain) {
        b.Click(rng, rng.Uniform(0.05f, 0.9f), rng.Uniform(1200.0f, 3500.0f), 2.5f, 0.004f,
                rng.Uniform(0.08f, 0.25f));
    }
    b.Finish(1.8f, 0.95f);
    return std::move(b.Samples());
}

// A voice: a buzzing pulse with slow vibrato and a rough flutter, through two moving formants.
std::vector<float> Voice(Rng& rng, float length, float f0, float flutterHz, float breath, float formantLow,
                         float formantHigh, float attack) {
    Buffer b(length, EFFECT_RATE);
    const float rate = static_cast<float>(EFFECT_RATE);
    std::vector<float>& s = b.Samples();
    synth::Svf f1;
    synth::Svf f2;
    synth::Svf f3;
    f3.Set(2600.0f, 6.0f, rate);
    // Both are drawn once per clip, ahead of the per-sample noise, so clips with different seeds
    // move differently even with equal arguments.
    const float vibratoHz = rng.Uniform(0.5f, 1.1f);
    const float sweepDirection = rng.Uniform(-1.0f, 1.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / length;
        // Retuning every 32 samples, about 0.73 ms, is fine enough for slow formant moves and
        // spares the work on the other 31. With formantLow 330 and a direction of 1, the first
        // formant climbs to about 445 Hz by the end.
        if (i % 32 == 0) {
            f1.Set(formantLow * (1.0f + 0.35f * sweepDirection * u), 5.0f, rate);
            f2.Set(formantHigh * (1.0f - 0.2f * u), 7.0f, rate);
        }
        // Vibrato swings the pitch by 12 percent while it sinks 15 percent over the clip, with a
        // little random jitter: 62 Hz ends centred on 52.7 Hz.
        const float pitch = f0 * (1.0f + 0.12f * std::sin(2.0f * synth::PI * vibratoHz * t) - 0.15f * u) *
                            (1.0f + 0.02f * rng.Next());
        // The phase is summed step by step because the pitch changes with each sample; computing
        // it from t would make the wave jump. Taking off the floor keeps it within one cycle,
        // which becomes a sawtooth between -1 and 1.
        phase += pitch / rate;
        phase -= std::floor(phase);
        const float pulse = 2.0f * phase - 1.0f;
        // Swings between 0.2 and 1, so the voice roughens without falling silent.
        const float flutter = 0.6f + 0.4f * std::sin(2.0f * synth::PI * flutterHz * t);
        const float source = pulse * flutter + breath * rng.Next();
        const float voiced = f1.Process(source).band * 1.0f + f2.Process(source).band * 0.6f +
                             f3.Process(source).band * 0.15f;
        // Fades in over attack, which must be above 0 because the first sample divides 0 by it,
        // and out over the last 0.35 s so the clip does not end in a click. A 0.6 s clip starts
        // its fade at 0.25 s.
        const float env = std::min(1.0f, t / attack) * std::min(1.0f, (length - t) / 0.35f);
        s[i] = voiced * env;
    }
    b.Finish(2.0f, 0.8f);
    return std::move(s);
}

// The boss's roar: the zombies' voice, slower, deeper and longer.
std::vector<float> BossRoar(Rng& rng) {
    return Voice(rng, 1.8f, 62.0f, 14.0f, 0.35f, 330.0f, 780.0f, 0.12f);
}

std::vector<float> Blow(Rng& rng, float pitch) {
    Buffer b(0.6f, EFFECT_RATE);
    // All four layers start at 0 and fuse into one hit; pitch moves the thump's start, the click
    // and the ring, but not the noise.
    b.Thump(0.0f, 85.0f * pitch, 45.0f, 0.03f, 0.09f, 1.2f);
    b.Noise(rng, 0.0f, 0.4f, 0.002f, 0.07f, 60.0f, 1400.0f, 500.0f, 0.05f, 0.8f);
    b.Click(rng, 0.0f, 190.0f * pitch, 4.0f, 0.08f, 0.7f);
    b.Ring(0.0f, 420.0f * pitch, METAL_RATIOS, 0.15f, 0.25f);
    b.Finish(1.8f, 0.85f);
    return std::move(b.Samples());
}

std::vector<float> Footstep(Rng& rng, float pitch) {
    Buffer b(0.22f, EFFECT_RATE);
    b.Noise(rng, 0.0f, 0.12f, 0.002f, 0.025f, 100.0f, 1600.0f * pitch, 600.0f, 0.03f, 1.0f);
    // A second, brighter and weaker burst 45 ms after the first keeps the step from sounding like
    // a single tap.
    b.Noise(rng, 0.045f, 0.12f, 0.002f, 0.02f, 150.0f, 2200.0f * pitch, 800.0f, 0.03f, 0.6f);
    b.Thump(0.0f, 90.0f, 60.0f, 0.01f, 0.02f, 0.4f);
    for (int grain = 0; grain < 4; ++grain) {
        b.Click(rng, rng.Uniform(0.0f, 0.12f), rng.Uniform(1500.0f, 3500.0f), 2.0f, 0.003f, 0.15f);
    }
    b.Finish(1.2f, 0.55f);
    return std::move(b.Samples());
}

std::vector<float> UiSoundSamples(std::string_view name, Rng& rng) {
    if (name == "click") {
        Buffer b(0.08f, EFFECT_RATE);
        b.Pluck(0.0f, 1400.0f, SOFT, 0.015f, 0.8f);
        b.Click(rng, 0.0f, 4000.0f, 3.0f, 0.003f, 0.3f);
        b.Finish(1.0f, 0.5f);
        return std::move(b.Samples());
    }
    if (name == "back") {
        Buffer b(0.18f, EFFECT_RATE);
        b.Pluck(0.0f, 880.0f, SOFT, 0.03f, 0.8f);
        b.Pluck(0.055f, 587.0f, SOFT, 0.04f, 0.8f);
        b.Finish(1.0f, 0.5f);
        return std::move(b.Samples());
    }
    if (name == "purchase") {
        Buffer b(0.5f, EFFECT_RATE);
        b.Pluck(0.0f, 1318.5f, CHIME, 0.06f, 0.7f);
        b.Pluck(0.07f, 1760.0f, CHIME, 0.1f, 0.8f);
        b.Ring(0.07f, 1760.0f, BELL_RATIOS, 0.08f, 0.15f);
        b.Finish(1.0f, 0.55f);
        return std::move(b.Samples());
    }
    if (name == "error") {
        Buffer b(0.26f, EFFECT_RATE);
        b.Tone(0.0f, 0.08f, 196.0f, BUZZ, 0.003f, 0.01f, 0.8f);
        // About a semitone below the first tone, and 40 ms after its 0.08 s are over.
        b.Tone(0.12f, 0.08f, 185.0f, BUZZ, 0.003f, 0.03f, 0.8f);
        b.Finish(1.2f, 0.5f);
        return std::move(b.Samples());
    }
    if (name == "toggle") {
        Buffer b(0.07f, EFFECT_RATE);
        b.Click(rng, 0.0f, 2000.0f, 8.0f, 0.006f, 0.8f);
        b.Click(rng, 0.028f, 2600.0f, 8.0f, 0.006f, 0.8f);
        b.Finish(1.0f, 0.45f);
        return std::move(b.Samples());
    }
    // reward: a rising major arpeggio on bells
    Buffer b(0.75f, EFFECT_RATE);
    const std::array<int, 4> steps{3, 7, 10, 15}; // C6 E6 G6 C7 from A5
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Note(12) is A5, so the steps count from there: 12 + 3 is C6. Notes start 0.08 s apart,
        // the last at 0.24 s, and ring on over each other.
        b.Pluck(0.08f * static_cast<float>(i), Note(12 + steps[i]), CHIME, 0.12f, 0.7f);
        b.Ring(0.08f * static_cast<float>(i), Note(12 + steps[i]), BELL_RATIOS, 0.1f, 0.12f);
    }
    b.Finish(1.0f, 0.55f);
    return std::move(b.Samples());
}

std::vector<float> Propeller(Rng& rng) {
    // Every periodic part completes whole cycles in the loop; the noise is crossfaded.
    constexpr float LOOP = 2.0f;
    // Extra material past the loop's end for CloseLoop to blend, since noise does not repeat by
    // itself.
    constexpr float OVERLAP = 0.25f;
    Buffer b(LOOP + OVERLAP, LOOP_RATE);
    const float rate = static_cast<float>(LOOP_RATE);
    std::vector<float>& s = b.Samples();
    synth::Svf air;
    air.Set(600.0f, 0.8f, rate);
    // In 2 s this makes 32 cycles and the engine 96. A new frequency has to be a multiple of 0.5
    // Hz, or the loop jumps at its seam.
    constexpr float BLADE_HZ = 16.0f;
    constexpr float ENGINE_HZ = 48.0f;
    constexpr std::array<float, 6> ENGINE_HARMONICS{1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.17f};
    synth::Phasor blade(2.0 * synth::PI * BLADE_HZ / rate);
    synth::Phasor engine(2.0 * synth::PI * ENGINE_HZ / rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float open = 0.5f + 0.5f * blade.Cos();
        // The fourth power narrows each blade beat: 0.5 falls to 0.0625, so the air noise stays
        // near its floor of 0.3 for much of the cycle.
        const float pulse = open * open * open * open;
        const float hum = synth::Harmonics(engine.Sin(), engine.Cos(), ENGINE_HARMONICS);
        blade.Advance();
        engine.Advance();
        s[i] = air.Process(rng.Next()).low * (0.3f + 1.6f * pulse) + 0.25f * hum;
    }
    b.CloseLoop(OVERLAP);
    b.Finish(1.3f, 0.7f);
    return std::move(s);
}

// A tracked vehicle idling on the move: the diesel's firing beat over a low hum, and the clatter
// of the track links as a band of noise that rises with every link.
std::vector<float> Vehicle(Rng& rng) {
    // As with the propeller, every periodic part completes whole cycles in the loop.
    constexpr float LOOP = 2.0f;
    constexpr float OVERLAP = 0.25f;
    Buffer b(LOOP + OVERLAP, LOOP_RATE);
    const float rate = static_cast<float>(LOOP_RATE);
    std::vector<float>& s = b.Samples();
    synth::Svf clatter;
    clatter.Set(1400.0f, 1.2f, rate);
    // Firing, engine and link complete 22, 66 and 14 whole cycles in the 2 s loop.
    constexpr float FIRING_HZ = 11.0f;
    constexpr float ENGINE_HZ = 33.0f;
    constexpr float LINK_HZ = 7.0f;
    constexpr std::array<float, 6> ENGINE_HARMONICS{1.0f, 0.7f, 0.45f, 0.3f, 0.2f, 0.12f};
    synth::Phasor firing(2.0 * synth::PI * FIRING_HZ / rate);
    synth::Phasor engine(2.0 * synth::PI * ENGINE_HZ / rate);
    synth::Phasor link(2.0 * synth::PI * LINK_HZ / rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Scales the hum between 0.2 and 1. The engine runs at three times the firing rate, so
        // each beat falls on the same point of the hum.
        const float beat = 0.6f + 0.4f * firing.Cos();
        const float hum = synth::Harmonics(engine.Sin(), engine.Cos(), ENGINE_HARMONICS);
        const float knock = 0.5f + 0.5f * link.Cos();
        firing.Advance();
        engine.Advance();
        link.Advance();
        s[i] = 0.45f * hum * beat + clatter.Process(rng.Next()).band * knock * knock * knock * knock * 0.5f;
    }
    b.CloseLoop(OVERLAP);
    b.Finish(1.3f, 0.7f);
    return std::move(s);
}

} // namespace

ClipLibrary ClipLibrary::Synthesize() {
    ClipLibrary library;
    // Each clip gets a fresh generator seeded from its own name, so adding, removing or reordering
    // clips leaves the random draws of the others unchanged, while renaming a clip can change its
    // sound.
    const auto make = [&](std::string name, auto&& recipe, int rate) {
        Rng rng(synth::SeedOf(name));
        library.Add(name, recipe(rng), rate);
    };
    for (const GunshotRecipe& recipe : GUNSHOTS) {
        for (int variant = 1; variant <= GUNSHOT_VARIANTS; ++variant) {
            // Variants centre on number 2: variant 1 has pitch 0.96, 2 has 1 and 3 has 1.04.
            const float pitch = 1.0f + 0.04f * static_cast<float>(variant - 2);
            // The lambda can capture loop variables by reference because make calls it before
            // returning.
            make(fmt::format("gunshot_{}_{}", recipe.name, variant),
                 [&](Rng& rng) { return Gunshot(recipe, rng, pitch); }, EFFECT_RATE);
        }
    }
    make("dry_fire", DryFire, EFFECT_RATE);
    make("reload_mag_out", [](Rng& rng) { return Reload(rng, 0); }, EFFECT_RATE);
    make("reload_mag_in", [](Rng& rng) { return Reload(rng, 1); }, EFFECT_RATE);
    make("reload_bolt", [](Rng& rng) { return Reload(rng, 2); }, EFFECT_RATE);
    for (const std::string_view surface : SURFACES) {
        for (int variant = 1; variant <= IMPACT_VARIANTS; ++variant) {
            const float pitch = 1.0f + 0.08f * static_cast<float>(variant - 2);
            make(fmt::format("impact_{}_{}", surface, variant),
                 [&](Rng& rng) { return Impact(surface, rng, pitch); }, EFFECT_RATE);
        }
    }
    make("explosion_1", [](Rng& rng) { return Explosion(rng, 1.0f); }, EFFECT_RATE);
    make("explosion_2", [](Rng& rng) { return Explosion(rng, 0.85f); }, EFFECT_RATE);
    make("explosion_small", [](Rng& rng) { return Explosion(rng, 0.35f); }, EFFECT_RATE);
    make("stone_thud", StoneThud, EFFECT_RATE);
    make("boss_roar", BossRoar, EFFECT_RATE);
    for (int variant = 1; variant <= 4; ++variant) {
        make(fmt::format("zombie_groan_{}", variant),
             [&](Rng& rng) {
                 return Voice(rng, rng.Uniform(1.3f, 1.9f), rng.Uniform(85.0f, 125.0f), rng.Uniform(18.0f, 30.0f),
                              0.25f, rng.Uniform(420.0f, 650.0f), rng.Uniform(900.0f, 1200.0f), 0.25f);
             },
             EFFECT_RATE);
    }
    for (int variant = 1; variant <= 3; ++variant) {
        make(fmt::format("zombie_attack_{}", variant),
             [&](Rng& rng) {
                 // Against the groans these are shorter and higher, with faster flutter, more
                 // breath and an attack of 0.04 s instead of 0.25 s.
                 return Voice(rng, rng.Uniform(0.6f, 0.85f), rng.Uniform(150.0f, 200.0f),
                              rng.Uniform(40.0f, 55.0f), 0.6f, rng.Uniform(650.0f, 800.0f),
                              rng.Uniform(1300.0f, 1600.0f), 0.04f);
             },
             EFFECT_RATE);
    }
    for (int variant = 1; variant <= 3; ++variant) {
        const float pitch = 1.0f + 0.1f * static_cast<float>(variant - 2);
        make(fmt::format("zombie_blow_{}", variant), [&](Rng& rng) { return Blow(rng, pitch); }, EFFECT_RATE);
    }
    for (int variant = 1; variant <= 4; ++variant) {
        const float pitch = 1.0f + 0.07f * static_cast<float>(variant - 2);
        make(fmt::format("footstep_{}", variant), [&](Rng& rng) { return Footstep(rng, pitch); }, EFFECT_RATE);
    }
    for (const std::string_view name : UI_NAMES) {
        make(fmt::format("ui_{}", name), [&](Rng& rng) { return UiSoundSamples(name, rng); }, EFFECT_RATE);
    }
    make("propeller_loop", Propeller, LOOP_RATE);
    make("vehicle_loop", Vehicle, LOOP_RATE);
    return library;
}

void ClipLibrary::Add(std::string name, std::vector<float> samples, int rate) {
    // The name is not moved here because the next line still needs it as the key. A name added
    // twice keeps the later clip, while holders of the earlier one keep theirs alive.
    auto clip = std::make_shared<const AudioClip>(name, std::move(samples), rate);
    m_Clips.insert_or_assign(std::move(name), std::move(clip));
}

// A missing name gives nullptr and a warning; AudioSource takes a null clip and plays nothing.
AudioClipPtr ClipLibrary::Get(std::string_view name) const {
    const auto found = m_Clips.find(name);
    if (found == m_Clips.end()) {
        Log::Warning("Audio: no clip named '{}' in the clip library", name);
        return nullptr;
    }
    return found->second;
}

bool ClipLibrary::Has(std::string_view name) const { return m_Clips.find(name) != m_Clips.end(); }

std::vector<AudioClipPtr> ClipLibrary::Group(std::string_view prefix) const {
    std::vector<AudioClipPtr> found;
    // Names are sorted, so those sharing a prefix stand side by side from lower_bound on, and the
    // walk stops at the first that does not match. The prefix explosion_ finds explosion_1,
    // explosion_2 and explosion_small, in that order.
    for (auto it = m_Clips.lower_bound(prefix); it != m_Clips.end() && it->first.starts_with(prefix); ++it) {
        found.push_back(it->second);
    }
    return found;
}

std::vector<AudioClipPtr> ClipLibrary::Gunshots(GunshotKind kind) const {
    // The closing underscore keeps the match to one weapon, even if another weapon's name began
    // with the same letters.
    return Group(fmt::format("gunshot_{}_", GunshotName(kind)));
}

std::vector<AudioClipPtr> ClipLibrary::Impacts(ImpactSurface surface) const {
    return Group(fmt::format("impact_{}_", SurfaceName(surface)));
}

AudioClipPtr ClipLibrary::Ui(UiSound sound) const { return Get(fmt::format("ui_{}", UiName(sound))); }

// Hands out shared pointers in name order, not copies of the samples.
std::vector<AudioClipPtr> ClipLibrary::All() const {
    std::vector<AudioClipPtr> all;
    all.reserve(m_Clips.size());
    for (const auto& [name, clip] : m_Clips) {
        all.push_back(clip);
    }
    return all;
}

std::string_view ClipLibrary::GunshotName(GunshotKind kind) noexcept {
    return GUNSHOTS[static_cast<std::size_t>(kind)].name;
}

std::string_view ClipLibrary::SurfaceName(ImpactSurface surface) noexcept {
    return SURFACES[static_cast<std::size_t>(surface)];
}

std::string_view ClipLibrary::UiName(UiSound sound) noexcept { return UI_NAMES[static_cast<std::size_t>(sound)]; }

} // namespace engine
