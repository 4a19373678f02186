#include "audio/GameSounds.h"

#include "audio/HandlingSounds.h"

#include "engine/audio/Synth.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace bulwark {
namespace {

using engine::synth::Buffer;
using engine::synth::Rng;
using engine::synth::PI;

constexpr int RATE = 44100;

// Partials of struck steel plate (frequency ratios for Buffer::Ring).
constexpr std::array<float, 5> STEEL{1.0f, 1.47f, 2.09f, 2.56f, 3.31f};

// The rotary gun: 20 rounds a second, so the loop holds a whole number of shots and of motor turns.
constexpr float GUN_LOOP = 0.8f;
constexpr int GUN_SHOTS = 16;
constexpr float GUN_MOTOR_HZ = 150.0f;

// One round of the rotary gun at `at`: a sharp crack, a short blast and a low knock.
void GunRound(Buffer& b, Rng& rng, float at, float gain) {
    const float pitch = rng.Uniform(0.94f, 1.06f);
    b.Noise(rng, at, 0.012f, 0.0002f, 0.003f, 2000.0f, 11000.0f, 8000.0f, 0.01f, 1.1f * gain);
    b.Noise(rng, at, 0.09f, 0.0005f, 0.018f, 70.0f, 3400.0f * pitch, 700.0f, 0.02f, 1.3f * gain);
    b.Thump(at, 150.0f * pitch, 60.0f, 0.012f, 0.022f, 0.8f * gain);
}

// A motor's whine, summed in by hand: harmonics of `hz(t)` at `amplitude(t)`, for `length` s.
template <typename Hz, typename Amplitude>
void Whine(Buffer& b, float at, float length, Hz hz, Amplitude amplitude) {
    constexpr std::array<float, 4> HARMONICS{1.0f, 0.45f, 0.25f, 0.12f};
    const auto rate = static_cast<float>(b.Rate());
    const std::size_t start = b.Index(at);
    const auto count = static_cast<std::size_t>(length * rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        phase = std::fmod(phase + 2.0f * PI * hz(t) / rate, 2.0f * PI);
        float sum = 0.0f;
        for (std::size_t h = 0; h < HARMONICS.size(); ++h) {
            sum += HARMONICS[h] * std::sin(phase * static_cast<float>(h + 1));
        }
        b.Add(start + i, sum * amplitude(t));
    }
}

std::vector<float> GunLoop(Rng& rng) {
    Buffer b(GUN_LOOP, RATE);
    // Tails that pass the end come in at the start: the loop joins without a seam.
    b.SetWrap(true);
    for (int shot = 0; shot < GUN_SHOTS; ++shot) {
        const float at = GUN_LOOP * static_cast<float>(shot) / static_cast<float>(GUN_SHOTS);
        GunRound(b, rng, at + rng.Uniform(0.0f, 0.002f), rng.Uniform(0.85f, 1.0f));
        // The feed's rattle between rounds.
        b.Click(rng, at + 0.024f, rng.Uniform(2200.0f, 2900.0f), 5.0f, 0.004f, 0.12f);
    }
    // The echo of the field under the burst, and the motor (whole turns in the loop).
    b.Noise(rng, 0.0f, GUN_LOOP, 0.0f, 1000.0f, 90.0f, 700.0f, 700.0f, 1.0f, 0.22f);
    Whine(b, 0.0f, GUN_LOOP, [](float) { return GUN_MOTOR_HZ; }, [](float) { return 0.035f; });
    b.Finish(1.6f, 0.5f);
    return std::move(b.Samples());
}

std::vector<float> GunTail(Rng& rng) {
    constexpr float LENGTH = 1.6f;
    Buffer b(LENGTH, RATE);
    // The last burst's echo, dull and dying.
    b.Noise(rng, 0.0f, LENGTH, 0.002f, 0.28f, 70.0f, 1200.0f, 260.0f, 0.3f, 0.9f);
    b.Thump(0.0f, 90.0f, 45.0f, 0.05f, 0.12f, 0.35f);
    // The barrels spin down: the motor's pitch and the rotation's clicks slow together.
    const auto motorHz = [](float t) { return 30.0f + (GUN_MOTOR_HZ - 30.0f) * std::exp(-t / 0.45f); };
    Whine(b, 0.0f, 1.4f, motorHz, [](float t) { return 0.09f * std::exp(-t / 0.5f); });
    float t = 0.02f;
    for (float gap = 0.03f; t < 1.3f; t += gap, gap *= 1.22f) {
        b.Click(rng, t, rng.Uniform(1800.0f, 2400.0f), 6.0f, 0.006f, 0.3f * std::exp(-t / 0.7f));
    }
    b.Finish(1.3f, 0.45f);
    return std::move(b.Samples());
}

std::vector<float> CannonFire(Rng& rng) {
    constexpr float LENGTH = 1.8f;
    Buffer b(LENGTH, RATE);
    b.Noise(rng, 0.0f, 0.025f, 0.0003f, 0.006f, 1500.0f, 12000.0f, 7000.0f, 0.01f, 1.0f);
    // The blast, and under it the boom: a sweep that ends where small speakers still carry it.
    b.Noise(rng, 0.0f, 1.0f, 0.001f, 0.12f, 35.0f, 2800.0f, 260.0f, 0.09f, 2.4f);
    b.Thump(0.0f, 115.0f, 46.0f, 0.04f, 0.15f, 0.8f);
    // The field's echo, late and low.
    b.Noise(rng, 0.06f, LENGTH - 0.06f, 0.05f, 0.5f, 40.0f, 700.0f, 180.0f, 0.4f, 0.6f);
    // The breech recoils and the case drops.
    b.Ring(0.22f, 780.0f, STEEL, 0.09f, 0.12f);
    b.Click(rng, 0.22f, 1500.0f, 5.0f, 0.01f, 0.25f);
    b.Ring(0.5f, 1650.0f, STEEL, 0.12f, 0.06f);
    b.Finish(1.6f, 0.72f);
    return std::move(b.Samples());
}

std::vector<float> BoltFire(Rng& rng) {
    constexpr float LENGTH = 0.8f;
    Buffer b(LENGTH, RATE);
    // The coils discharge: a buzzing tone that falls fast from high to low.
    const auto zapHz = [](float t) { return 140.0f + 2400.0f * std::exp(-t / 0.045f); };
    Whine(b, 0.0f, 0.35f, zapHz, [](float t) { return 0.55f * std::exp(-t / 0.09f) * std::min(1.0f, t / 0.002f); });
    // Sparks: bright crackle in the first moments.
    for (int spark = 0; spark < 14; ++spark) {
        const float at = rng.Uniform(0.0f, 0.12f);
        b.Click(rng, at, rng.Uniform(3500.0f, 7000.0f), 3.0f, 0.003f, 0.35f * std::exp(-at / 0.06f));
    }
    // The bolt's whoosh: air torn open, its brightness falling as it leaves.
    b.Noise(rng, 0.005f, 0.7f, 0.01f, 0.16f, 300.0f, 7500.0f, 700.0f, 0.15f, 1.1f);
    b.Thump(0.0f, 180.0f, 70.0f, 0.02f, 0.05f, 0.5f);
    b.Finish(1.5f, 0.55f);
    return std::move(b.Samples());
}

std::vector<float> RocketLaunch(Rng& rng) {
    constexpr float LENGTH = 1.5f;
    Buffer b(LENGTH, RATE);
    // The motor lights with a pop...
    b.Thump(0.0f, 160.0f, 60.0f, 0.015f, 0.04f, 0.8f);
    b.Click(rng, 0.0f, 900.0f, 3.0f, 0.01f, 0.5f);
    // ...and roars off: a hiss whose brightness falls as it goes, over a low rumble.
    b.Noise(rng, 0.01f, 1.45f, 0.04f, 0.45f, 250.0f, 6500.0f, 1400.0f, 0.5f, 1.2f);
    b.Noise(rng, 0.01f, 1.2f, 0.05f, 0.35f, 30.0f, 320.0f, 140.0f, 0.4f, 1.0f);
    b.Finish(1.6f, 0.6f);
    return std::move(b.Samples());
}

std::vector<float> SwarmLaunch(Rng& rng) {
    constexpr float LENGTH = 0.45f;
    Buffer b(LENGTH, RATE);
    b.Click(rng, 0.0f, 1400.0f, 3.0f, 0.006f, 0.6f);
    b.Noise(rng, 0.002f, 0.43f, 0.006f, 0.09f, 900.0f, 8000.0f, 2600.0f, 0.12f, 1.1f);
    b.Thump(0.0f, 200.0f, 90.0f, 0.01f, 0.02f, 0.4f);
    b.Finish(1.3f, 0.32f);
    return std::move(b.Samples());
}

std::vector<float> Explosion(Rng& rng) {
    constexpr float LENGTH = 1.5f;
    Buffer b(LENGTH, RATE);
    b.Noise(rng, 0.0f, 0.03f, 0.0002f, 0.006f, 1200.0f, 12000.0f, 6000.0f, 0.01f, 0.9f);
    b.Noise(rng, 0.0f, LENGTH, 0.002f, 0.22f, 30.0f, 5500.0f, 200.0f, 0.12f, 2.2f);
    b.Thump(0.0f, 95.0f, 42.0f, 0.05f, 0.16f, 0.8f);
    // Debris falling back.
    for (int grain = 0; grain < 12; ++grain) {
        const float at = rng.Uniform(0.05f, 0.8f);
        b.Click(rng, at, rng.Uniform(900.0f, 3200.0f), 2.5f, 0.005f, rng.Uniform(0.08f, 0.25f));
    }
    b.Finish(1.7f, 0.7f);
    return std::move(b.Samples());
}

std::vector<float> Place(Rng& rng) {
    constexpr float LENGTH = 1.0f;
    Buffer b(LENGTH, RATE);
    // The turret sets down: a heavy knock and the plate ringing under it.
    b.Thump(0.0f, 120.0f, 65.0f, 0.02f, 0.05f, 0.9f);
    b.Click(rng, 0.0f, 420.0f, 4.0f, 0.03f, 0.8f);
    b.Ring(0.0f, 560.0f, STEEL, 0.22f, 0.35f);
    // The mount's ratchet turns it into place...
    for (int tooth = 0; tooth < 6; ++tooth) {
        const float at = 0.28f + 0.042f * static_cast<float>(tooth);
        b.Click(rng, at, rng.Uniform(2600.0f, 3100.0f), 7.0f, 0.005f, 0.45f);
        b.Click(rng, at + 0.004f, 900.0f, 4.0f, 0.008f, 0.2f);
    }
    // ...and the latch locks it.
    b.Click(rng, 0.6f, 1300.0f, 5.0f, 0.015f, 0.8f);
    b.Ring(0.6f, 1450.0f, STEEL, 0.12f, 0.25f);
    b.Finish(1.4f, 0.6f);
    return std::move(b.Samples());
}

void AddTurretSounds(engine::ClipLibrary& library) {
    const auto make = [&](std::string_view name, std::vector<float> (*recipe)(Rng&)) {
        Rng rng(engine::synth::SeedOf(name));
        library.Add(std::string(name), recipe(rng), RATE);
    };
    make(GameSounds::TURRET_GUN_LOOP, GunLoop);
    make(GameSounds::TURRET_GUN_TAIL, GunTail);
    make(GameSounds::TURRET_CANNON_FIRE, CannonFire);
    make(GameSounds::TURRET_BOLT_FIRE, BoltFire);
    make(GameSounds::TURRET_ROCKET_LAUNCH, RocketLaunch);
    make(GameSounds::TURRET_SWARM_LAUNCH, SwarmLaunch);
    make(GameSounds::TURRET_EXPLOSION, Explosion);
    make(GameSounds::TURRET_PLACE, Place);
}

} // namespace

const engine::ClipLibrary& GameSounds::Library() { return Sounds(); }

Soundtrack::Report GameSounds::AddSoundtrack(const Soundtrack& soundtrack, const std::filesystem::path& cacheFolder) {
    return soundtrack.AddTo(Sounds(), cacheFolder);
}

engine::ClipLibrary& GameSounds::Sounds() {
    static engine::ClipLibrary library = [] {
        engine::ClipLibrary sounds = engine::ClipLibrary::Synthesize();
        AddTurretSounds(sounds);
        HandlingSounds::AddTo(sounds);
        return sounds;
    }();
    return library;
}

} // namespace bulwark
