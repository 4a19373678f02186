/*
 * Synthesises a looping background sound from a JSON description. FromJson reads the layers and
 * checks their ranges; Render then builds the samples through Layers. Groans, crows and creaks are
 * placed event by event into two loop-long buffers, one heard directly and one feeding the reverb,
 * while the wind is made as a whole and joins in Mix. All layers draw from one random generator,
 * so adding a layer or an extra draw changes what comes after it.
 */
#include "audio/AmbianceComposer.h"

#include "engine/audio/Synth.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace bulwark {
namespace {

using engine::synth::Buffer;
using engine::synth::PI;
using engine::synth::Rng;
using engine::synth::Svf;

constexpr float MIN_SECONDS = 2.0f;
constexpr float MAX_SECONDS = 120.0f;
constexpr int MAX_EVENTS = 64;
constexpr float AMBIANCE_RATE = static_cast<float>(AmbianceComposer::RATE);
// Filters that move are retuned this often (samples).
constexpr int RETUNE = 32;

// The test is negated so that NaN fails too, since every comparison with NaN is false. The
// fallback passes through the same check, so a default has to lie within the range.
float ReadIn(const engine::JsonReader& reader, std::string_view key, float fallback, float lo, float hi) {
    const float value = reader.Optional<float>(key, fallback);
    if (!(value >= lo && value <= hi)) {
        reader.Fail(key, "must be in [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    }
    return value;
}

int ReadCount(const engine::JsonReader& reader, std::string_view key, int fallback, int lo, int hi) {
    const int value = reader.Optional<int>(key, fallback);
    if (value < lo || value > hi) {
        reader.Fail(key, "must be " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return value;
}

// Lets AmbianceData::FromJson read the nested object with Required<WindAsset>. The local value
// starts from the defaults of the data type, so a key left out keeps its default; the other asset
// structs work the same way.
struct WindAsset {
    AmbianceData::Wind wind;
    static WindAsset FromJson(engine::JsonReader& reader) {
        AmbianceData::Wind w;
        w.gain = ReadIn(reader, "gain", w.gain, 0.0f, 2.0f);
        w.lowHz = ReadIn(reader, "lowHz", w.lowHz, 40.0f, 4000.0f);
        w.highHz = ReadIn(reader, "highHz", w.highHz, 40.0f, 8000.0f);
        // Equal limits are allowed: the band then stays at one pitch and the gusts change only the
        // loudness.
        if (w.highHz < w.lowHz) {
            reader.Fail("highHz", "must not be below lowHz");
        }
        w.gusts = ReadCount(reader, "gusts", w.gusts, 1, 64);
        w.q = ReadIn(reader, "q", w.q, 0.3f, 10.0f);
        return {w};
    }
};

struct GroansAsset {
    AmbianceData::Groans groans;
    static GroansAsset FromJson(engine::JsonReader& reader) {
        AmbianceData::Groans g;
        g.gain = ReadIn(reader, "gain", g.gain, 0.0f, 2.0f);
        g.count = ReadCount(reader, "count", g.count, 1, MAX_EVENTS);
        g.pitchLow = ReadIn(reader, "pitchLow", g.pitchLow, 30.0f, 400.0f);
        // The lower limit is the pitchLow just read, so the order of these two lines matters.
        // Raising pitchLow above the default of pitchHigh means that pitchHigh has to be given as
        // well.
        g.pitchHigh = ReadIn(reader, "pitchHigh", g.pitchHigh, g.pitchLow, 400.0f);
        g.lengthLow = ReadIn(reader, "lengthLow", g.lengthLow, 0.3f, 10.0f);
        g.lengthHigh = ReadIn(reader, "lengthHigh", g.lengthHigh, g.lengthLow, 10.0f);
        g.distance = ReadIn(reader, "distance", g.distance, 0.0f, 1.0f);
        return {g};
    }
};

struct CrowsAsset {
    AmbianceData::Crows crows;
    static CrowsAsset FromJson(engine::JsonReader& reader) {
        AmbianceData::Crows c;
        c.gain = ReadIn(reader, "gain", c.gain, 0.0f, 2.0f);
        c.calls = ReadCount(reader, "calls", c.calls, 1, MAX_EVENTS);
        c.cawsLow = ReadCount(reader, "cawsLow", c.cawsLow, 1, 8);
        c.cawsHigh = ReadCount(reader, "cawsHigh", c.cawsHigh, c.cawsLow, 8);
        c.pitch = ReadIn(reader, "pitch", c.pitch, 200.0f, 1500.0f);
        c.distance = ReadIn(reader, "distance", c.distance, 0.0f, 1.0f);
        return {c};
    }
};

struct CreaksAsset {
    AmbianceData::Creaks creaks;
    static CreaksAsset FromJson(engine::JsonReader& reader) {
        AmbianceData::Creaks c;
        c.gain = ReadIn(reader, "gain", c.gain, 0.0f, 2.0f);
        c.count = ReadCount(reader, "count", c.count, 1, MAX_EVENTS);
        c.pitch = ReadIn(reader, "pitch", c.pitch, 80.0f, 2000.0f);
        c.lengthLow = ReadIn(reader, "lengthLow", c.lengthLow, 0.2f, 5.0f);
        c.lengthHigh = ReadIn(reader, "lengthHigh", c.lengthHigh, c.lengthLow, 5.0f);
        c.distance = ReadIn(reader, "distance", c.distance, 0.0f, 1.0f);
        return {c};
    }
};

// A low-pass that stands for distance: near keeps the highs, far keeps little above 600 Hz.
float DistanceCutoff(float distance) { return 4000.0f * std::pow(600.0f / 4000.0f, distance); }

// Scales a layer's sound to peak at 1, so that every layer's `gain` is its peak in the mix
// before the final level is set.
void NormalizePeak(std::vector<float>& sound) {
    float peak = 0.0f;
    for (const float sample : sound) {
        peak = std::max(peak, std::abs(sample));
    }
    // A silent or empty sound has a peak of 0 and is left as it is; dividing by it would turn
    // every sample into NaN.
    if (peak > 0.0f) {
        for (float& sample : sound) {
            sample /= peak;
        }
    }
}

// Places `count` events over the loop, one in each equal slice: spread out, never in a heap.
float SliceStart(Rng& rng, int index, int count, float seconds) {
    // With 60 seconds and 6 events a slice lasts 10 seconds, and event 2 starts between 20.5 and
    // 26. Neighbouring starts are at least 0.45 of a slice apart, but long events may still
    // overlap.
    const float slice = seconds / static_cast<float>(count);
    return slice * (static_cast<float>(index) + rng.Uniform(0.05f, 0.6f));
}

// Holds the buffers and the generator for one render. Events must all be placed before Mix, which
// hands the near buffer's samples away, so the object is spent afterwards. It keeps a reference to
// the data, which has to outlive it.
class Layers {
public:
    Layers(const AmbianceData& data, std::size_t samples)
        : m_Data(data), m_Samples(samples), m_Near(Buffer::OfLength(samples, AmbianceComposer::RATE)),
          m_Far(Buffer::OfLength(samples, AmbianceComposer::RATE)), m_Rng(data.seed) {
        // Place writes past the end without a check of its own; wrapping carries such a tail round
        // to the start, so an event is not cut at the seam.
        m_Near.SetWrap(true);
        m_Far.SetWrap(true);
    }

    // Noise through a band that opens with each gust; computed one second past the end and
    // crossfaded onto the start, as noise has no period to join on.
    [[nodiscard]] std::vector<float> Wind(const AmbianceData::Wind& wind) {
        // This second of extra samples must match the length given to CloseLoop below, because Mix
        // reads one wind sample for each sample of the loop.
        const std::size_t overlap = AmbianceComposer::RATE;
        Buffer b = Buffer::OfLength(m_Samples + overlap, AmbianceComposer::RATE);
        std::vector<float>& s = b.Samples();
        Svf body;
        Svf whistle;
        // A whole number of gusts fits the loop, so the swell meets itself at the seam. Four gusts
        // in 40 seconds give one every 10 seconds.
        const float cycle = 2.0f * PI * static_cast<float>(wind.gusts) / static_cast<float>(m_Data.seconds);
        const float drift = m_Rng.Uniform(0.0f, 2.0f * PI);
        float swell = 1.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i % RETUNE == 0) {
                const float t = static_cast<float>(i) / AMBIANCE_RATE;
                // The weights 0.5, 0.35 and 0.15 keep the gust within 0 to 1. The band therefore
                // stays between lowHz and highHz, and the swell between 0.35 and 1.
                const float gust = 0.5f + 0.35f * std::sin(cycle * t + drift) + 0.15f * std::sin(2.0f * cycle * t);
                body.Set(wind.lowHz + (wind.highHz - wind.lowHz) * gust, wind.q, AMBIANCE_RATE);
                whistle.Set((wind.lowHz + (wind.highHz - wind.lowHz) * gust) * 2.3f, wind.q * 6.0f, AMBIANCE_RATE);
                swell = 0.35f + 0.65f * gust * gust;
            }
            const float noise = m_Rng.Next();
            s[i] = (body.Process(noise).band + 0.12f * whistle.Process(noise).band) * swell;
        }
        // The two ends are unrelated noise, whose powers add rather than their amplitudes; a
        // linear crossfade would leave a dip in loudness halfway.
        b.CloseLoop(1.0f, Buffer::Crossfade::EqualPower);
        // Normalised only after the loop is closed, because the crossfade changes the samples and
        // could move the peak.
        NormalizePeak(s);
        for (float& sample : s) {
            sample *= wind.gain;
        }
        // `s` is a reference into the buffer, so a plain return would copy the samples.
        return std::move(s);
    }

    void Groans(const AmbianceData::Groans& groans) {
        for (int i = 0; i < groans.count; ++i) {
            const float at = SliceStart(m_Rng, i, groans.count, m_Data.seconds);
            const float length = m_Rng.Uniform(groans.lengthLow, groans.lengthHigh);
            const float f0 = m_Rng.Uniform(groans.pitchLow, groans.pitchHigh);
            Place(at, Groan(length, f0, groans.distance), groans.gain * m_Rng.Uniform(0.6f, 1.0f), groans.distance);
        }
    }

    void Crows(const AmbianceData::Crows& crows) {
        for (int i = 0; i < crows.calls; ++i) {
            float at = SliceStart(m_Rng, i, crows.calls, m_Data.seconds);
            // Rounding makes the two end counts half as likely as those between: for 2 to 4 caws,
            // 3 comes up about half of the time, 2 and 4 about a quarter each.
            const int caws = static_cast<int>(std::lround(m_Rng.Uniform(static_cast<float>(crows.cawsLow),
                                                                        static_cast<float>(crows.cawsHigh))));
            // Pitch and level are drawn once for the whole call, so its caws sound like one bird;
            // each caw then strays by at most 4 percent in pitch.
            const float pitch = crows.pitch * m_Rng.Uniform(0.88f, 1.12f);
            const float level = crows.gain * m_Rng.Uniform(0.5f, 1.0f);
            for (int caw = 0; caw < caws; ++caw) {
                const float length = m_Rng.Uniform(0.14f, 0.26f);
                Place(at, Caw(length, pitch * m_Rng.Uniform(0.96f, 1.04f), crows.distance), level, crows.distance);
                // The pause is added to the caw's own length, so caws of one call do not overlap.
                // A caw of 0.2 seconds and a pause of 0.15 put the next one 0.35 later.
                at += length + m_Rng.Uniform(0.12f, 0.3f);
            }
        }
    }

    void Creaks(const AmbianceData::Creaks& creaks) {
        for (int i = 0; i < creaks.count; ++i) {
            const float at = SliceStart(m_Rng, i, creaks.count, m_Data.seconds);
            const float length = m_Rng.Uniform(creaks.lengthLow, creaks.lengthHigh);
            const float pitch = creaks.pitch * m_Rng.Uniform(0.85f, 1.15f);
            Place(at, Creak(length, pitch, creaks.distance), creaks.gain * m_Rng.Uniform(0.6f, 1.0f),
                  creaks.distance);
        }
    }

    [[nodiscard]] std::vector<float> Mix(const std::vector<float>& wind) {
        engine::synth::Reverb reverb(m_Data.reverbSize, 0.6f, AmbianceComposer::RATE);
        // The reverb takes the far buffer in one pass, so an event placed after this point would
        // have no echo.
        const std::vector<float> wet = reverb.ProcessLoop(m_Far.Samples());
        std::vector<float>& out = m_Near.Samples();
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The wind is added dry, without reverb; an empty vector means that the layer is
            // absent.
            out[i] += wet[i] * 1.6f + (wind.empty() ? 0.0f : wind[i]);
        }
        // The level is set on the sum, since layers that each stay below 1 can exceed it together.
        m_Near.Finish(1.0f, AmbianceComposer::PEAK);
        m_Near.RemoveDc();
        return std::move(out);
    }

private:
    // The event goes partly straight to the listener and partly to the reverb: the farther, the
    // more of it is echo.
    void Place(float at, std::vector<float> sound, float gain, float distance) {
        // The sound is taken by value because it is normalised in place, which makes `gain`
        // independent of how loud the filters left it.
        NormalizePeak(sound);
        const std::size_t start = m_Near.Index(at);
        for (std::size_t i = 0; i < sound.size(); ++i) {
            // At distance 0 the direct and reverb shares are 1.0 and 0.3, at 0.5 they are 0.6 and
            // 0.65, and at 1 they are 0.2 and 1.0.
            m_Near.Add(start + i, sound[i] * gain * (1.0f - 0.8f * distance));
            m_Far.Add(start + i, sound[i] * gain * (0.3f + 0.7f * distance));
        }
    }

    // A moan: a buzzing pulse with vibrato, sagging in pitch, through two moving formants.
    [[nodiscard]] std::vector<float> Groan(float length, float f0, float distance) {
        std::vector<float> s(static_cast<std::size_t>(length * AMBIANCE_RATE));
        Svf low;
        Svf high;
        Svf far;
        far.Set(DistanceCutoff(distance), 0.7f, AMBIANCE_RATE);
        const float vibratoHz = m_Rng.Uniform(3.5f, 5.5f);
        const float vowelLow = m_Rng.Uniform(380.0f, 560.0f);
        const float vowelHigh = m_Rng.Uniform(850.0f, 1150.0f);
        const float sweep = m_Rng.Uniform(-0.3f, 0.3f);
        float phase = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / AMBIANCE_RATE;
            const float u = t / length;
            if (i % RETUNE == 0) {
                // The formants move in opposite directions, the upper by half as much: a sweep of
                // 0.3 ends with the lower 30 percent up and the upper 15 percent down.
                low.Set(vowelLow * (1.0f + sweep * u), 6.0f, AMBIANCE_RATE);
                high.Set(vowelHigh * (1.0f - 0.5f * sweep * u), 8.0f, AMBIANCE_RATE);
            }
            // The pitch sags by 18 percent, so a moan that starts around 100 Hz ends around 82,
            // with a vibrato of 2.5 percent either way.
            const float pitch = f0 * (1.0f - 0.18f * u) * (1.0f + 0.025f * std::sin(2.0f * PI * vibratoHz * t));
            // Summing the pitch step by step keeps the wave continuous while the pitch changes.
            // Dropping the whole part holds the phase in 0 to 1, which the next line stretches to
            // a sawtooth from -1 to 1.
            phase += pitch / AMBIANCE_RATE;
            phase -= std::floor(phase);
            const float source = (2.0f * phase - 1.0f) + 0.2f * m_Rng.Next();
            const float voiced = low.Process(source).band + 0.6f * high.Process(source).band;
            // Swells in slowly and dies away: a sigh, not a note.
            const float env = std::sin(PI * std::min(1.0f, u)) * std::min(1.0f, t / 0.3f);
            s[i] = far.Process(voiced * env).low;
        }
        return s;
    }

    // A caw: a harsh, falling voice, rough with a fast flutter, through a nasal formant.
    [[nodiscard]] std::vector<float> Caw(float length, float f0, float distance) {
        std::vector<float> s(static_cast<std::size_t>(length * AMBIANCE_RATE));
        Svf nasal;
        Svf bright;
        Svf far;
        nasal.Set(m_Rng.Uniform(1150.0f, 1450.0f), 3.0f, AMBIANCE_RATE);
        bright.Set(m_Rng.Uniform(2300.0f, 2800.0f), 4.0f, AMBIANCE_RATE);
        far.Set(DistanceCutoff(distance), 0.7f, AMBIANCE_RATE);
        const float flutterHz = m_Rng.Uniform(55.0f, 85.0f);
        float phase = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / AMBIANCE_RATE;
            const float u = t / length;
            // The pitch falls from 1.1 to 0.8 times f0: a 600 Hz caw runs from 660 down to 480.
            const float pitch = f0 * (1.1f - 0.3f * u);
            phase += pitch / AMBIANCE_RATE;
            phase -= std::floor(phase);
            // The flutter swings between 0 and 1 and scales only the voiced part, so the added
            // noise goes on through its gaps.
            const float rough = 0.5f + 0.5f * std::sin(2.0f * PI * flutterHz * t);
            const float source = (2.0f * phase - 1.0f) * rough + 0.35f * m_Rng.Next();
            const float voiced = nasal.Process(source).band + 0.7f * bright.Process(source).band;
            // The 12 millisecond rise avoids a click at the start. The power needs u to stay at or
            // below 1, as a negative base would give NaN; the truncated sample count ensures that.
            const float env = std::min(1.0f, t / 0.012f) * std::pow(1.0f - u, 1.5f);
            s[i] = far.Process(voiced * env).low;
        }
        return s;
    }

    // A creak: friction that sticks and slips at a rate that rises and falls, each slip ringing
    // the plate's few inharmonic modes, whose pitch bends a little as the load shifts.
    [[nodiscard]] std::vector<float> Creak(float length, float pitch, float distance) {
        // The ratios are not whole numbers, which keeps the ring from sounding like a musical
        // note. A pitch of 300 Hz gives modes at 300, 519 and 723.
        constexpr std::array<float, 3> MODES{1.0f, 1.73f, 2.41f};
        std::vector<float> s(static_cast<std::size_t>(length * AMBIANCE_RATE));
        std::array<Svf, MODES.size()> modes;
        Svf far;
        far.Set(DistanceCutoff(distance), 0.7f, AMBIANCE_RATE);
        const float slipLow = m_Rng.Uniform(12.0f, 20.0f);
        const float slipHigh = m_Rng.Uniform(35.0f, 60.0f);
        const float bend = m_Rng.Uniform(-0.06f, 0.06f);
        float phase = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(s.size());
            // One curve shapes both the slip rate and the loudness, so the creak is fastest and
            // loudest in the middle.
            const float swell = std::sin(PI * u);
            if (i % RETUNE == 0) {
                for (std::size_t m = 0; m < MODES.size(); ++m) {
                    modes[m].Set(pitch * MODES[m] * (1.0f + bend * u), 30.0f, AMBIANCE_RATE);
                }
            }
            phase += (slipLow + (slipHigh - slipLow) * swell) / AMBIANCE_RATE;
            float slip = 0.0f;
            if (phase >= 1.0f) {
                // Taking off 0.8 to 1.2 instead of exactly 1 makes the gaps uneven: with 1.2 the
                // phase restarts near -0.2, and the next slip comes about a fifth later.
                phase -= 1.0f + m_Rng.Uniform(-0.2f, 0.2f);
                slip = m_Rng.Uniform(0.6f, 1.0f);
            }
            float ring = 0.0f;
            for (std::size_t m = 0; m < MODES.size(); ++m) {
                // A slip is a single non-zero sample; between slips the filters get 0 and ring on
                // by themselves. The modes weigh 1, 1/2 and 1/3.
                ring += modes[m].Process(slip).band / (1.0f + static_cast<float>(m));
            }
            s[i] = far.Process(ring * swell).low;
        }
        return s;
    }

    const AmbianceData& m_Data;
    std::size_t m_Samples;
    Buffer m_Near; // straight to the listener
    Buffer m_Far;  // what the reverb hears
    Rng m_Rng;
};

} // namespace

// A layer whose key is absent stays unset, and Render skips it; a key with an empty object turns
// the layer on with its defaults.
AmbianceData AmbianceData::FromJson(engine::JsonReader& reader) {
    AmbianceData data;
    data.seconds = reader.Required<float>("seconds");
    if (!(data.seconds >= MIN_SECONDS && data.seconds <= MAX_SECONDS)) {
        reader.Fail("seconds", "must be " + std::to_string(static_cast<int>(MIN_SECONDS)) + ".." +
                                   std::to_string(static_cast<int>(MAX_SECONDS)));
    }
    data.seed = reader.Optional<std::uint32_t>("seed", data.seed);
    if (reader.Has("wind")) {
        data.wind = reader.Required<WindAsset>("wind").wind;
    }
    if (reader.Has("groans")) {
        data.groans = reader.Required<GroansAsset>("groans").groans;
    }
    if (reader.Has("crows")) {
        data.crows = reader.Required<CrowsAsset>("crows").crows;
    }
    if (reader.Has("creaks")) {
        data.creaks = reader.Required<CreaksAsset>("creaks").creaks;
    }
    if (!data.wind && !data.groans && !data.crows && !data.creaks) {
        reader.Fail("", "needs at least one layer: wind, groans, crows or creaks");
    }
    data.reverbSize = ReadIn(reader, "reverbSize", data.reverbSize, 0.0f, 1.0f);
    return data;
}

std::vector<float> AmbianceComposer::Render(const AmbianceData& data) {
    // Rounded rather than truncated, so that a product just below a whole number does not lose a
    // sample.
    const auto samples = static_cast<std::size_t>(std::lround(static_cast<double>(data.seconds) * RATE));
    Layers layers(data, samples);
    // The wind is made first and takes its random numbers before the events do, so switching it on
    // or off changes the events as well.
    const std::vector<float> wind = data.wind ? layers.Wind(*data.wind) : std::vector<float>{};
    if (data.groans) {
        layers.Groans(*data.groans);
    }
    if (data.crows) {
        layers.Crows(*data.crows);
    }
    if (data.creaks) {
        layers.Creaks(*data.creaks);
    }
    return layers.Mix(wind);
}

} // namespace bulwark
