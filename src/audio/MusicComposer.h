#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

namespace bulwark {

/// One loop of music as a designer writes it (`Audio/Music/<Name>.json`). A bar has four beats
/// of four steps; patterns are 16 characters, one per step ("" = silent): for the drums 'x' a
/// hit, 'o' a soft one (an open hat for the hats); for bass and arpeggio 'x' the chord's root,
/// '3' / '5' its third / fifth, 'o' the root an octave up; for the lead 'x' a note of the motif.
struct MusicData {
    /// A pattern of one bar, as read.
    using Pattern = std::string;

    struct Section {
        int bars = 4;
        Pattern kick, snare, hats, bass, arp, lead;
        /// Level of the sustained chords in this section [0, 2].
        float pad = 1.0f;
    };
    /// Gain and tone of each voice; a gain of 0 mutes it everywhere.
    struct Instruments {
        float kick = 0.9f, kickPitch = 50.0f, kickDecay = 0.12f;
        float snare = 0.45f, snareTone = 180.0f;
        float hats = 0.12f;
        float bass = 0.5f, bassBrightness = 0.5f;
        float pad = 0.22f, padAttack = 0.6f, padRelease = 1.2f, padDetune = 0.004f;
        float arp = 0.18f, arpDecay = 0.22f;
        float lead = 0.2f, leadDecay = 0.35f;
    };

    float tempo = 100.0f;  ///< beats per minute [40, 220]
    int tonic = 9;         ///< semitones above C ("key": "C".."B", sharps as "C#")
    std::vector<int> scale; ///< the scale's steps above the tonic ("scale": minor, major, dorian, ...)
    /// Chord roots as scale degrees 1..7, one chord per bar, repeating.
    std::vector<int> progression;
    std::vector<Section> sections; ///< played in order, repeating, until `bars` are filled
    int bars = 32;                 ///< loop length in bars
    std::uint32_t seed = 1;
    Instruments instruments;
    float reverbMix = 0.3f, reverbSize = 0.7f;

    static MusicData FromJson(engine::JsonReader& reader);
};

/// Renders music data into a seamless mono loop: every note is whole (a note ringing past the
/// end sounds at the start) and the reverb's tail wraps, so the loop joins without a click.
class MusicComposer {
public:
    static constexpr int RATE = 22050;
    /// The loudest sample of a rendered loop (−6.9 dBFS): room for the game's effects on top.
    static constexpr float PEAK = 0.45f;

    /// The samples at RATE; the same data gives the same samples.
    [[nodiscard]] static std::vector<float> Render(const MusicData& data);
    /// Length of the loop in seconds.
    [[nodiscard]] static double Seconds(const MusicData& data) noexcept;
};

} // namespace bulwark
