#include "audio/HandlingSounds.h"

#include "engine/audio/Synth.h"

#include <array>
#include <string_view>
#include <vector>

namespace bulwark {
namespace {

using engine::synth::Buffer;
using engine::synth::Rng;

constexpr int HANDLING_RATE = 44100;
// Partials of struck steel (frequency ratios for Buffer::Ring).
constexpr std::array<float, 5> SEATING_PARTIALS{1.0f, 1.47f, 2.09f, 2.56f, 3.31f};

// One handling action: a part pulled back along its rail, then driven home. Heavier weapons have
// lower tones, longer strokes and a deeper knock when the part seats.
struct Action {
    std::string_view name;
    float length;   ///< clip length, s
    float pullTone; ///< the release click, Hz
    float stroke;   ///< the slide along the rail, s
    float homeTone; ///< the part seating, Hz
    float knockHz;  ///< the body's knock under the seating, Hz
    float ringHz;   ///< the steel ring of the seating, Hz
    int strokes;    ///< back-and-forth actions (a bolt worked twice, a pump racked once...)
    float peak;     ///< the clip's peak
};

// Indexed by WeaponClassGroup.
constexpr std::array<Action, 6> ACTIONS{{
    {"handgun", 0.35f, 2900.0f, 0.05f, 2300.0f, 320.0f, 3400.0f, 1, 0.55f},
    {"shotgun", 0.55f, 1700.0f, 0.11f, 1400.0f, 190.0f, 2100.0f, 1, 0.7f},
    {"smg", 0.4f, 2700.0f, 0.06f, 2200.0f, 280.0f, 3100.0f, 1, 0.55f},
    {"assault_rifle", 0.45f, 2400.0f, 0.08f, 1900.0f, 240.0f, 2800.0f, 1, 0.6f},
    {"sniper_rifle", 0.7f, 2000.0f, 0.09f, 1700.0f, 210.0f, 2500.0f, 2, 0.6f},
    {"mg", 0.8f, 1500.0f, 0.1f, 1200.0f, 150.0f, 1800.0f, 2, 0.7f},
}};

std::vector<float> HandlingClip(const Action& action, Rng& rng) {
    Buffer b(action.length, HANDLING_RATE);
    const float pitch = rng.Uniform(0.95f, 1.05f);
    float at = 0.0f;
    const float strokeTime = (action.length - 0.12f) / static_cast<float>(action.strokes);
    for (int stroke = 0; stroke < action.strokes; ++stroke) {
        b.Click(rng, at, action.pullTone * pitch, 6.0f, 0.012f, 0.8f);
        b.Noise(rng, at + 0.01f, action.stroke, 0.01f, action.stroke * 0.5f, 700.0f, 2400.0f * pitch, 1300.0f,
                0.1f, 0.35f);
        const float home = at + action.stroke + 0.03f;
        b.Click(rng, home, action.homeTone * pitch, 5.0f, 0.02f, 1.0f);
        b.Thump(home, action.knockHz * pitch, action.knockHz * 0.7f, 0.02f, 0.035f, 0.6f);
        b.Ring(home, action.ringHz * pitch, SEATING_PARTIALS, 0.05f, 0.15f);
        at += strokeTime;
    }
    b.Finish(1.0f, action.peak);
    return std::move(b.Samples());
}

} // namespace

std::string HandlingSounds::ClipName(WeaponClassGroup group, int variant) {
    return "equip_" + std::string(ACTIONS[static_cast<std::size_t>(group)].name) + "_" +
           std::to_string(variant);
}

void HandlingSounds::AddTo(engine::ClipLibrary& library) {
    for (int group = 0; group < static_cast<int>(ACTIONS.size()); ++group) {
        for (int variant = 1; variant <= VARIANTS; ++variant) {
            const std::string name = ClipName(static_cast<WeaponClassGroup>(group), variant);
            Rng rng(engine::synth::SeedOf(name));
            library.Add(name, HandlingClip(ACTIONS[static_cast<std::size_t>(group)], rng), HANDLING_RATE);
        }
    }
}

} // namespace bulwark
