/*
 * Turns a JSON description of a piece into samples. FromJson checks ranges, names and pattern
 * lengths up front, and the rendering relies on that: it indexes patterns by step and takes
 * remainders by list sizes without looking again. Render sizes two buffers from Seconds, lets Play
 * walk the bars and write notes into them, then has Mix join them with the reverb; Play must come
 * first, because Mix moves the samples out. Random draws come from two generators seeded by the
 * data, so the order of the calls that draw is part of the result.
 */
#include "audio/MusicComposer.h"

#include "engine/audio/Synth.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

namespace bulwark {
namespace {

using engine::synth::Buffer;
using engine::synth::Rng;

constexpr int STEPS_PER_BAR = 16;
constexpr int BEATS_PER_BAR = 4;
constexpr float MIN_TEMPO = 40.0f;
constexpr float MAX_TEMPO = 220.0f;
// Caps the whole loop as well as a single section. At the slowest tempo 512 bars last 512 * 4 * 60
// / 40 = 3072 seconds.
constexpr int MAX_BARS = 512;

constexpr std::array<std::pair<std::string_view, int>, 12> KEYS{{{"C", 0}, {"C#", 1}, {"D", 2}, {"D#", 3},
                                                                  {"E", 4}, {"F", 5}, {"F#", 6}, {"G", 7},
                                                                  {"G#", 8}, {"A", 9}, {"A#", 10}, {"B", 11}}};

// Semitones above the tonic, rising from 0 and staying below 12. Pitch adds whole octaves itself,
// so an entry of 12 or more would put the degrees out of order.
struct ScaleName {
    std::string_view name;
    std::array<int, 7> steps;
};
constexpr std::array<ScaleName, 6> SCALES{{{"minor", {0, 2, 3, 5, 7, 8, 10}},
                                           {"major", {0, 2, 4, 5, 7, 9, 11}},
                                           {"dorian", {0, 2, 3, 5, 7, 9, 10}},
                                           {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
                                           {"harmonicMinor", {0, 2, 3, 5, 7, 8, 11}},
                                           {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}}};

// Harmonic weights: a soft sawtooth for the pads, a rounder one for the bass, a bell for the arpeggio.
constexpr std::array<float, 6> PAD_TONE{1.0f, 0.45f, 0.28f, 0.16f, 0.1f, 0.06f};
constexpr std::array<float, 5> BASS_DARK{1.0f, 0.3f, 0.12f, 0.05f, 0.02f};
constexpr std::array<float, 5> BASS_BRIGHT{1.0f, 0.5f, 0.33f, 0.25f, 0.2f};
constexpr std::array<float, 4> ARP_TONE{1.0f, 0.25f, 0.1f, 0.04f};
constexpr std::array<float, 4> LEAD_TONE{1.0f, 0.4f, 0.2f, 0.08f};

// A missing key reads as the empty pattern. The rest '.' is accepted for each voice, so callers
// leave it out of `allowed`. PlayBar depends on the length check: it indexes a non-empty pattern
// with steps 0 to 15 without testing bounds.
MusicData::Pattern ReadPattern(const engine::JsonReader& reader, std::string_view key, std::string_view allowed) {
    MusicData::Pattern pattern = reader.Optional<std::string>(key, "");
    if (!pattern.empty() && pattern.size() != STEPS_PER_BAR) {
        reader.Fail(key, "a pattern has 16 steps (or is empty), got " + std::to_string(pattern.size()));
    }
    for (const char step : pattern) {
        if (step != '.' && allowed.find(step) == std::string_view::npos) {
            reader.Fail(key, std::string("step '") + step + "' is not one of '." + std::string(allowed) + "'");
        }
    }
    return pattern;
}

float ReadLevel(const engine::JsonReader& reader, std::string_view key, float fallback, float lo, float hi) {
    const float value = reader.Optional<float>(key, fallback);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(value >= lo && value <= hi)) {
        reader.Fail(key, "must be in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    }
    return value;
}

// Gives the reader a type with a FromJson for the list elements, since MusicData::Section has
// none. MusicData::FromJson unwraps it straight away.
struct SectionAsset {
    MusicData::Section section;

    static SectionAsset FromJson(engine::JsonReader& reader) {
        MusicData::Section s;
        s.bars = reader.Required<int>("bars");
        // Play advances only by playing bars, so sections of zero bars could keep it looping for
        // ever.
        if (s.bars < 1 || s.bars > MAX_BARS) {
            reader.Fail("bars", "must be 1.." + std::to_string(MAX_BARS));
        }
        s.kick = ReadPattern(reader, "kick", "xo");
        s.snare = ReadPattern(reader, "snare", "xo");
        s.hats = ReadPattern(reader, "hats", "xo");
        s.bass = ReadPattern(reader, "bass", "x35o");
        s.arp = ReadPattern(reader, "arp", "x35o");
        s.lead = ReadPattern(reader, "lead", "x");
        s.pad = ReadLevel(reader, "pad", s.pad, 0.0f, 2.0f);
        return {s};
    }
};

struct InstrumentsAsset {
    MusicData::Instruments instruments;

    static InstrumentsAsset FromJson(engine::JsonReader& reader) {
        // The default-built values serve as the fallbacks below, so a file needs to name only what
        // it changes.
        MusicData::Instruments i;
        i.kick = ReadLevel(reader, "kick", i.kick, 0.0f, 2.0f);
        i.kickPitch = ReadLevel(reader, "kickPitch", i.kickPitch, 30.0f, 120.0f);
        i.kickDecay = ReadLevel(reader, "kickDecay", i.kickDecay, 0.02f, 0.5f);
        i.snare = ReadLevel(reader, "snare", i.snare, 0.0f, 2.0f);
        i.snareTone = ReadLevel(reader, "snareTone", i.snareTone, 100.0f, 400.0f);
        i.hats = ReadLevel(reader, "hats", i.hats, 0.0f, 2.0f);
        i.bass = ReadLevel(reader, "bass", i.bass, 0.0f, 2.0f);
        i.bassBrightness = ReadLevel(reader, "bassBrightness", i.bassBrightness, 0.0f, 1.0f);
        i.pad = ReadLevel(reader, "pad", i.pad, 0.0f, 2.0f);
        i.padAttack = ReadLevel(reader, "padAttack", i.padAttack, 0.005f, 8.0f);
        i.padRelease = ReadLevel(reader, "padRelease", i.padRelease, 0.01f, 8.0f);
        i.padDetune = ReadLevel(reader, "padDetune", i.padDetune, 0.0f, 0.03f);
        i.arp = ReadLevel(reader, "arp", i.arp, 0.0f, 2.0f);
        i.arpDecay = ReadLevel(reader, "arpDecay", i.arpDecay, 0.02f, 2.0f);
        i.lead = ReadLevel(reader, "lead", i.lead, 0.0f, 2.0f);
        i.leadDecay = ReadLevel(reader, "leadDecay", i.leadDecay, 0.02f, 2.0f);
        return {i};
    }
};

// These defaults, not the ones in MusicData, apply when a file omits the reverb or one of its
// values, because MusicData::FromJson overwrites both fields in either case. Keep the two pairs
// equal.
struct ReverbAsset {
    float mix = 0.3f;
    float size = 0.7f;

    static ReverbAsset FromJson(engine::JsonReader& reader) {
        const ReverbAsset d;
        return {ReadLevel(reader, "mix", d.mix, 0.0f, 1.0f), ReadLevel(reader, "size", d.size, 0.0f, 1.0f)};
    }
};

// The notes of the piece: scale degrees (0-based, any octave) to Hz.
class Pitch {
public:
    explicit Pitch(const MusicData& data) : m_Data(data) {}

    /// Degree `degree` of the scale (0 the tonic; 7 the tonic an octave up) in octave `octave`.
    [[nodiscard]] float Hz(int degree, int octave) const {
        const int count = static_cast<int>(m_Data.scale.size());
        // A C++ remainder takes the sign of the dividend, hence the second step: degree -1 of
        // seven wraps to 6, and the division below then gives exactly -1 octave.
        const int wrapped = ((degree % count) + count) % count;
        const int octaves = (degree - wrapped) / count;
        // Octave 4 with tonic C is the reference pitch. With tonic A (9) in minor, degree 9 of
        // octave 4 wraps to degree 2 plus one octave: 9 + 3 + 12 = 24 semitones, about 1046.5 Hz.
        const int semitones = m_Data.tonic + m_Data.scale[static_cast<std::size_t>(wrapped)] + 12 * (octave + octaves - 4);
        constexpr float C4 = 261.6256f;
        return C4 * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
    }

private:
    const MusicData& m_Data;
};

// The chord tone a bass or arpeggio step names, as a degree above the chord's root.
int ChordTone(char step) {
    // Counted in scale degrees, not semitones, so the scale decides whether a third is major or
    // minor: in the minor scale degrees 0 to 2 span 3 semitones, but degrees 2 to 4 span 4.
    switch (step) {
    case '3': return 2;
    case '5': return 4;
    case 'o': return 7;
    default: return 0;
    }
}

// A motif for one section: a walk over the scale around the chord, one offset per step.
std::array<int, STEPS_PER_BAR> Motif(Rng& rng) {
    std::array<int, STEPS_PER_BAR> offsets{};
    int offset = 4;
    for (int& step : offsets) {
        // The draw rounds to a move of -2 to 2 degrees, and the clamp keeps the walk from the
        // chord's root up to 9 degrees above it: from 8, a move of 2 ends at 9. Steps the lead
        // does not play get a draw too, so editing its pattern leaves the other notes as they
        // were.
        offset = std::clamp(offset + static_cast<int>(std::lround(rng.Uniform(-2.4f, 2.4f))), 0, 9);
        step = offset;
    }
    return offsets;
}

// Holds the data by reference, here and inside Pitch, so the MusicData must outlive it. One
// instance serves one Play followed by one Mix.
class Score {
public:
    // The motif has a generator of its own, so that adding or muting a drum hit alters the noise
    // and velocities after it but not the melody. The seed product may overflow; unsigned
    // arithmetic wraps, so the result is still well defined.
    Score(const MusicData& data, std::size_t samples)
        : m_Data(data), m_Pitch(data), m_Dry(Buffer::OfLength(samples, MusicComposer::RATE)),
          m_Send(Buffer::OfLength(samples, MusicComposer::RATE)), m_Rng(data.seed), m_MotifRng(data.seed * 2654435761u + 1u) {
        // Wrapping has to be on before the first note is written, since notes near the end ring
        // past it.
        m_Dry.SetWrap(true);
        m_Send.SetWrap(true);
        // A quarter of a beat: at 120 beats per minute 60 / 120 / 4 = 0.125 seconds.
        m_Step = 60.0f / data.tempo / static_cast<float>(STEPS_PER_BAR / BEATS_PER_BAR);
    }

    void Play() {
        int bar = 0;
        // The last visit is cut short when the loop is full: sections of 4 and 8 bars fill 32 bars
        // as 4, 8, 4, 8, 4 and the first 4 of the last 8.
        for (std::size_t s = 0; bar < m_Data.bars; s = (s + 1) % m_Data.sections.size()) {
            const MusicData::Section& section = m_Data.sections[s];
            // Drawn per visit, not per section: the bars of one visit share the motif, and a
            // section that comes round again gets a new one.
            const std::array<int, STEPS_PER_BAR> motif = Motif(m_MotifRng);
            for (int i = 0; i < section.bars && bar < m_Data.bars; ++i, ++bar) {
                PlayBar(section, motif, bar);
            }
        }
    }

    [[nodiscard]] std::vector<float> Mix() {
        engine::synth::Reverb reverb(m_Data.reverbSize, 0.5f, MusicComposer::RATE);
        const std::vector<float> wet = reverb.ProcessLoop(m_Send.Samples());
        // A reference to the dry buffer's own samples, so the sums below land in m_Dry and Finish
        // and RemoveDc then work on the full mix.
        std::vector<float>& out = m_Dry.Samples();
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Pads, arpeggio and lead exist only in the send buffer, so it is added at full level
            // beside its reverb. The default mix of 0.3 gives the reverb a gain of 0.6.
            out[i] += m_Send.Samples()[i] + wet[i] * m_Data.reverbMix * 2.0f;
        }
        m_Dry.Finish(1.1f, MusicComposer::PEAK);
        m_Dry.RemoveDc();
        return std::move(out);
    }

private:
    // A hit's level: the pattern's accent, varied a little as a player would.
    [[nodiscard]] float Velocity(char step) { return (step == 'o' ? 0.55f : 1.0f) * m_Rng.Uniform(0.9f, 1.0f); }

    void PlayBar(const MusicData::Section& section, const std::array<int, STEPS_PER_BAR>& motif, int bar) {
        const MusicData::Instruments& in = m_Data.instruments;
        // The chord follows the bar's place in the loop, not in its section, so the progression
        // runs on across section changes: with four chords, bar 6 takes index 2. The 1 comes off
        // because Pitch counts degrees from 0.
        const int root = m_Data.progression[static_cast<std::size_t>(bar) % m_Data.progression.size()] - 1;
        // Computed from the bar number instead of summed bar by bar, so that rounding errors do
        // not pile up along the loop.
        const float barStart = m_Step * static_cast<float>(STEPS_PER_BAR * bar);
        const float barLength = m_Step * static_cast<float>(STEPS_PER_BAR);
        if (section.pad > 0.0f && in.pad > 0.0f) {
            for (const int tone : {0, 2, 4, 7}) {
                const float hz = m_Pitch.Hz(root + tone, 3);
                const float gain = in.pad * section.pad * (tone == 7 ? 0.6f : 1.0f);
                // Two copies at half gain beat slowly against each other: with the default detune
                // of 0.004, 440 Hz becomes 438.24 and 441.76 Hz, 3.52 Hz apart.
                for (const float detune : {1.0f - in.padDetune, 1.0f + in.padDetune}) {
                    m_Send.Tone(barStart, barLength, hz * detune, PAD_TONE, in.padAttack, in.padRelease, gain * 0.5f);
                }
            }
        }
        for (int step = 0; step < STEPS_PER_BAR; ++step) {
            const float at = barStart + m_Step * static_cast<float>(step);
            const auto hit = [step](const MusicData::Pattern& pattern) {
                return pattern.empty() ? '.' : pattern[static_cast<std::size_t>(step)];
            };
            // A voice without gain is skipped before it draws, so muting one shifts the m_Rng
            // sequence for the hits that follow. Before the instrument's gain a soft hit lands
            // between 0.495 and 0.55, a full one between 0.9 and 1.
            if (const char k = hit(section.kick); k != '.' && in.kick > 0.0f) {
                const float v = Velocity(k) * in.kick;
                m_Dry.Thump(at, in.kickPitch * 2.6f, in.kickPitch, 0.025f, in.kickDecay, v);
                m_Dry.Click(m_Rng, at, 1800.0f, 1.5f, 0.003f, 0.15f * v);
            }
            if (const char s = hit(section.snare); s != '.' && in.snare > 0.0f) {
                const float v = Velocity(s) * in.snare;
                m_Dry.Thump(at, in.snareTone * 1.3f, in.snareTone, 0.01f, 0.04f, 0.6f * v);
                m_Dry.Noise(m_Rng, at, 0.25f, 0.0008f, 0.07f, 700.0f, 8000.0f, 4500.0f, 0.05f, v);
                // A quieter, separate burst goes to the send buffer, which makes the snare the one
                // drum the reverb hears.
                m_Send.Noise(m_Rng, at, 0.2f, 0.0008f, 0.06f, 900.0f, 6000.0f, 4000.0f, 0.05f, 0.3f * v);
            }
            if (const char h = hit(section.hats); h != '.' && in.hats > 0.0f) {
                // Here 'o' means open, not soft, so it is passed as 'x' to keep the full level.
                // The difference lies in tau, whose fivefold is 0.75 for an open hat and 0.15 for
                // a closed one.
                const float v = Velocity(h == 'o' ? 'x' : h) * in.hats;
                const float tau = h == 'o' ? 0.15f : 0.03f;
                m_Dry.Noise(m_Rng, at, tau * 5.0f, 0.0005f, tau, 3500.0f, 9800.0f, 8000.0f, 0.02f, v);
            }
            if (const char b = hit(section.bass); b != '.' && in.bass > 0.0f) {
                // The note holds until the next step the pattern plays, at most a beat and a half.
                int length = 1;
                // The scan also stops at the bar's end, so a note is not held into the next bar.
                // In "x..5" the first note gets 3 steps; a hit on step 15 gets 1.
                while (step + length < STEPS_PER_BAR && section.bass[static_cast<std::size_t>(step + length)] == '.' &&
                       length < 6) {
                    ++length;
                }
                const float hz = m_Pitch.Hz(root + ChordTone(b), 1);
                // A switch, not a blend: the default brightness of 0.5 still takes the dark
                // weights.
                const std::span<const float> tone = in.bassBrightness > 0.5f ? std::span<const float>(BASS_BRIGHT)
                                                                             : std::span<const float>(BASS_DARK);
                // The pitch was looked up in octave 1 and is doubled here, so a root of A goes
                // from 55 to 110 Hz.
                m_Dry.Tone(at, m_Step * static_cast<float>(length) * 0.9f, hz * 2.0f, tone, 0.006f, 0.06f,
                           in.bass * Velocity(b));
            }
            if (const char a = hit(section.arp); a != '.' && in.arp > 0.0f) {
                m_Send.Pluck(at, m_Pitch.Hz(root + ChordTone(a), 5), ARP_TONE, in.arpDecay, in.arp * Velocity(a));
            }
            if (hit(section.lead) == 'x' && in.lead > 0.0f) {
                // Motif offsets count from the current chord's root, so the same motif moves along
                // with the chords.
                const float hz = m_Pitch.Hz(root + motif[static_cast<std::size_t>(step)], 4);
                m_Send.Pluck(at, hz, LEAD_TONE, in.leadDecay, in.lead * Velocity('x'));
            }
        }
    }

    const MusicData& m_Data;
    Pitch m_Pitch;
    Buffer m_Dry;  // drums and bass
    Buffer m_Send; // what the reverb also hears
    Rng m_Rng;
    Rng m_MotifRng;
    float m_Step = 0.0f; // seconds per sixteenth
};

} // namespace

MusicData MusicData::FromJson(engine::JsonReader& reader) {
    MusicData data;
    data.tempo = reader.Required<float>("tempo");
    if (!(data.tempo >= MIN_TEMPO && data.tempo <= MAX_TEMPO)) {
        reader.Fail("tempo", "must be " + std::to_string(static_cast<int>(MIN_TEMPO)) + ".." +
                                 std::to_string(static_cast<int>(MAX_TEMPO)) + " beats per minute");
    }
    const std::string key = reader.Required<std::string>("key");
    // The match is exact: flats such as "Bb" and lower-case names are refused.
    const auto* tonic = std::find_if(KEYS.begin(), KEYS.end(), [&](const auto& entry) { return entry.first == key; });
    // The lookup result is dereferenced right after this check, so the code counts on Fail not
    // returning. The scale lookup below does the same.
    if (tonic == KEYS.end()) {
        reader.Fail("key", "'" + key + "' is not a note name C, C#, D, ... B");
    }
    data.tonic = tonic->second;
    const std::string scale = reader.Required<std::string>("scale");
    const auto* steps = std::find_if(SCALES.begin(), SCALES.end(), [&](const ScaleName& s) { return s.name == scale; });
    if (steps == SCALES.end()) {
        reader.Fail("scale", "'" + scale + "' is not one of minor, major, dorian, phrygian, harmonicMinor, mixolydian");
    }
    data.scale.assign(steps->steps.begin(), steps->steps.end());
    data.progression = reader.Required<std::vector<int>>("progression");
    if (data.progression.empty()) {
        reader.Fail("progression", "needs at least one chord");
    }
    for (const int degree : data.progression) {
        if (degree < 1 || degree > 7) {
            reader.Fail("progression", "chord " + std::to_string(degree) + " is not a scale degree 1..7");
        }
    }
    for (const SectionAsset& section : reader.Required<std::vector<SectionAsset>>("sections")) {
        data.sections.push_back(section.section);
    }
    if (data.sections.empty()) {
        reader.Fail("sections", "needs at least one section");
    }
    data.bars = reader.Required<int>("bars");
    if (data.bars < 1 || data.bars > MAX_BARS) {
        reader.Fail("bars", "must be 1.." + std::to_string(MAX_BARS));
    }
    data.seed = reader.Optional<std::uint32_t>("seed", data.seed);
    if (reader.Has("instruments")) {
        data.instruments = reader.Required<InstrumentsAsset>("instruments").instruments;
    }
    const ReverbAsset reverb = reader.Optional<ReverbAsset>("reverb", ReverbAsset{});
    data.reverbMix = reverb.mix;
    data.reverbSize = reverb.size;
    return data;
}

// For example, 32 bars at 100 beats per minute give 128 * 60 / 100 = 76.8 seconds.
double MusicComposer::Seconds(const MusicData& data) noexcept {
    return static_cast<double>(data.bars * BEATS_PER_BAR) * 60.0 / static_cast<double>(data.tempo);
}

std::vector<float> MusicComposer::Render(const MusicData& data) {
    // Rounded to the nearest sample: 76.8 seconds become 1693440. This is also the point where
    // ringing notes wrap to the start, so it has to match the length of the bars played.
    const auto samples = static_cast<std::size_t>(std::lround(Seconds(data) * RATE));
    Score score(data, samples);
    score.Play();
    return score.Mix();
}

} // namespace bulwark
