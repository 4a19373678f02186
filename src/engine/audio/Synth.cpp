/*
 * Builds sounds sample by sample from noise, swept sines and decaying partials. The Buffer
 * generators mix their layers through Add, which sums into one sample array, so layers can overlap
 * and be written in any order. CloseLoop, RemoveDc and Finish then work on the whole mix;
 * CloseLoop has to come before Finish, which otherwise fades the end of a loop to silence. Svf
 * shapes the noise, and Phasor supplies the steady sines. Reverb keeps its echoes between calls,
 * so its output depends on what it was fed earlier.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace {

// Filter cutoffs that glide are updated this often (samples): tan() per sample is not needed.
constexpr int GLIDE_UPDATE = 16;

// A rational approximation of tanh. The clamp at 3 is where the curve reaches exactly 1 (3 * 36 /
// 108), so it meets the flat part without a step; an input of 1 gives about 0.78.
float SoftClip(float x) noexcept {
    const float c = std::clamp(x, -3.0f, 3.0f);
    return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

} // namespace

// 32-bit FNV-1a. The cast to unsigned char keeps bytes above 127 from being sign-extended, so the
// seed does not depend on whether the platform's char is signed.
std::uint32_t SeedOf(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// Writes coefficients only and leaves the filter's running state alone, so Noise can move the
// cutoff in the middle of a burst.
void Svf::Set(float cutoff, float q, float rate) noexcept {
    // tan() goes to infinity at half the sample rate, so the cutoff stops at 0.45 of it: 21600 Hz
    // at 48000.
    const float fc = std::clamp(cutoff, 10.0f, rate * 0.45f);
    const float g = std::tan(PI * fc / rate);
    m_K = 1.0f / std::max(q, 0.05f);
    m_A1 = 1.0f / (1.0f + g * (g + m_K));
    m_A2 = g * m_A1;
    m_A3 = g * m_A2;
}

// Feedback lies between 0.7 and 0.98. It must stay below 1, or the combs would never die away.
Reverb::Reverb(float size, float damping, int rate)
    : m_Feedback(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), m_Damping(std::clamp(damping, 0.0f, 1.0f) * 0.6f) {
    // Mutually prime delays (ms) so the echoes do not pile up on one period.
    constexpr std::array<float, 4> COMB_MS{29.7f, 37.1f, 41.1f, 43.7f};
    constexpr std::array<float, 2> ALL_PASS_MS{5.0f, 1.7f};
    const auto line = [rate](float ms) {
        // At least one sample per line, since Process reads delay[at] and takes the position
        // modulo the size. At 48000 Hz, 29.7 ms becomes 1425 samples.
        return Line{std::vector<float>(std::max<std::size_t>(1, static_cast<std::size_t>(ms * 0.001f * rate)), 0.0f)};
    };
    for (const float ms : COMB_MS) {
        m_Combs.push_back(line(ms));
    }
    for (const float ms : ALL_PASS_MS) {
        m_AllPasses.push_back(line(ms));
    }
}

// Returns the echoes alone: the combs are read before they are written, so a fresh reverb stays
// silent for its shortest comb delay. Callers mix in the dry sound themselves.
float Reverb::Process(float x) noexcept {
    float sum = 0.0f;
    for (Line& comb : m_Combs) {
        const float out = comb.delay[comb.at];
        // A one-pole low-pass inside the feedback path, so high frequencies lose more on each trip
        // round the comb.
        comb.state = out + (comb.state - out) * m_Damping;
        comb.delay[comb.at] = x + comb.state * m_Feedback;
        comb.at = (comb.at + 1) % comb.delay.size();
        sum += out;
    }
    float y = sum * 0.25f;
    for (Line& pass : m_AllPasses) {
        constexpr float GAIN = 0.5f;
        const float delayed = pass.delay[pass.at];
        const float in = y + delayed * GAIN;
        // Feeding back +GAIN and forward -GAIN makes an all-pass: it smears the echoes in time
        // without colouring the spectrum.
        pass.delay[pass.at] = in;
        pass.at = (pass.at + 1) % pass.delay.size();
        y = delayed - in * GAIN;
    }
    return y;
}

// The first pass only fills the delay lines, so the second starts with the tail of the loop's end
// already ringing and the seam is not heard as a gap.
std::vector<float> Reverb::ProcessLoop(std::span<const float> samples) {
    for (const float x : samples) {
        static_cast<void>(Process(x));
    }
    std::vector<float> wet(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        wet[i] = Process(samples[i]);
    }
    return wet;
}

Phasor::Phasor(double step, double phase) noexcept
    : m_Re(std::cos(phase)), m_Im(std::sin(phase)), m_StepRe(std::cos(step)), m_StepIm(std::sin(step)) {}

void Phasor::Advance() noexcept {
    // Rotates the point by one step, which replaces a sin and cos per sample. The new real part
    // waits in a local because the imaginary part still needs the old one.
    const double re = m_Re * m_StepRe - m_Im * m_StepIm;
    m_Im = m_Re * m_StepIm + m_Im * m_StepRe;
    m_Re = re;
    // Rounding slowly changes the length; put it back now and then.
    if (++m_Count % 4096 == 0) {
        const double length = std::sqrt(m_Re * m_Re + m_Im * m_Im);
        m_Re /= length;
        m_Im /= length;
    }
}

// Never empty, even for zero seconds: wrapped indices and the mean in RemoveDc divide by the size.
Buffer::Buffer(float seconds, int rate)
    : m_Samples(static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(rate)))), m_Rate(rate) {}

// Takes an exact sample count, avoiding the rounding of a trip through float seconds.
Buffer Buffer::OfLength(std::size_t samples, int rate) {
    Buffer buffer(0.0f, rate);
    buffer.m_Samples.assign(std::max<std::size_t>(1, samples), 0.0f);
    return buffer;
}

std::size_t Buffer::Index(float t) const noexcept {
    const auto index = static_cast<std::size_t>(std::max(0.0f, t) * static_cast<float>(m_Rate));
    return m_Wrap ? index % m_Samples.size() : index;
}

// With wrapping, a tail running past the end lands at the start: index 1010 of 1000 samples adds
// to sample 10. Without it, the excess is dropped, so generators need not check the length.
void Buffer::Add(std::size_t index, float value) noexcept {
    if (m_Wrap) {
        m_Samples[index % m_Samples.size()] += value;
    } else if (index < m_Samples.size()) {
        m_Samples[index] += value;
    }
}

void Buffer::Noise(Rng& rng, float at, float length, float attack, float tau, float lowCut, float cutStart,
                   float cutEnd, float glide, float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    const auto count = static_cast<std::size_t>(length * rate);
    Svf lowPass;
    Svf highPass;
    highPass.Set(lowCut, 0.7f, rate);
    const float decayPerSample = std::exp(-1.0f / (tau * rate));
    float decay = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        if (i % GLIDE_UPDATE == 0) {
            // Falls exponentially towards cutEnd: from 8000 to 500 Hz, the cutoff is about 3260 Hz
            // after one glide time.
            const float cut = cutEnd + (cutStart - cutEnd) * std::exp(-t / std::max(glide, 1e-4f));
            lowPass.Set(cut, 0.7f, rate);
        }
        // The decay also runs during the attack, so the peak is a little under gain. A zero attack
        // never reaches the division, as t is not below 0.
        const float env = (t < attack ? t / attack : 1.0f) * decay;
        decay *= decayPerSample;
        const float band = highPass.Process(lowPass.Process(rng.Next()).low).high;
        Add(start + i, band * env * gain);
    }
}

void Buffer::Thump(float at, float f0, float f1, float glide, float tau, float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    // After seven time constants the level is e^-7, about 0.001, so the cut-off end is inaudible.
    const auto count = static_cast<std::size_t>(tau * 7.0f * rate);
    const float decayPerSample = std::exp(-1.0f / (tau * rate));
    const float glidePerSample = std::exp(-1.0f / (std::max(glide, 1e-4f) * rate));
    float phase = 0.0f;
    float decay = 1.0f;
    float sweep = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float freq = f1 + (f0 - f1) * sweep;
        sweep *= glidePerSample;
        // Summing the phase keeps the wave continuous while the pitch changes; sin(2 * PI * freq *
        // t) with a moving freq would give the wrong pitch.
        phase += 2.0f * PI * freq / rate;
        if (phase > 2.0f * PI) {
            phase -= 2.0f * PI;
        }
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.001f * rate));
        Add(start + i, std::sin(phase) * decay * attack * gain);
        decay *= decayPerSample;
    }
}

void Buffer::Click(Rng& rng, float at, float tone, float q, float tau, float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    const auto count = static_cast<std::size_t>(tau * 7.0f * rate);
    const auto burst = static_cast<std::size_t>(0.0015f * rate);
    Svf resonance;
    resonance.Set(tone, q, rate);
    const float decayPerSample = std::exp(-1.0f / (tau * rate));
    float decay = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // Noise excites the filter for 1.5 ms only (72 samples at 48000); after that the sound is
        // the resonance ringing on, with q and tau both limiting its length.
        const float excite = i < burst ? rng.Next() : 0.0f;
        const float out = resonance.Process(excite).band * 2.0f + excite * 0.3f;
        Add(start + i, out * decay * gain);
        decay *= decayPerSample;
    }
}

void Buffer::Ring(float at, float base, std::span<const float> ratios, float tau, float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    const auto count = static_cast<std::size_t>(tau * 6.0f * rate);
    for (std::size_t partial = 0; partial < ratios.size(); ++partial) {
        const float freq = base * ratios[partial];
        // Partials this close to half the sample rate are left out, since beyond it they would
        // fold back as false lower tones.
        if (freq >= rate * 0.45f) {
            continue;
        }
        // Higher partials die sooner, as in struck metal.
        const float partialTau = tau / (1.0f + 0.6f * static_cast<float>(partial));
        const float decayPerSample = std::exp(-1.0f / (partialTau * rate));
        Phasor oscillator(2.0 * PI * freq / rate);
        const float amplitude = gain / (1.0f + static_cast<float>(partial));
        float decay = 1.0f;
        for (std::size_t i = 0; i < count; ++i) {
            Add(start + i, oscillator.Sin() * decay * amplitude);
            oscillator.Advance();
            decay *= decayPerSample;
        }
    }
}

void Buffer::Tone(float at, float length, float freq, std::span<const float> harmonics, float attack, float release,
                  float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    const auto count = static_cast<std::size_t>((length + release) * rate);
    Phasor oscillator(2.0 * PI * freq / rate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        float env = t < attack ? t / attack : 1.0f;
        // The release is a straight line after length: with 0.5 s held and 0.2 s release, the
        // level is half at 0.6 s.
        if (t > length) {
            env *= std::max(0.0f, 1.0f - (t - length) / release);
        }
        Add(start + i, Harmonics(oscillator.Sin(), oscillator.Cos(), harmonics) * env * gain);
        oscillator.Advance();
    }
}

// Unlike Ring, one decay covers the whole harmonic mix, so the timbre stays the same as the note
// fades.
void Buffer::Pluck(float at, float freq, std::span<const float> harmonics, float tau, float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    const auto count = static_cast<std::size_t>(tau * 6.0f * rate);
    Phasor oscillator(2.0 * PI * freq / rate);
    const float decayPerSample = std::exp(-1.0f / (tau * rate));
    float decay = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float value = Harmonics(oscillator.Sin(), oscillator.Cos(), harmonics);
        oscillator.Advance();
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.002f * rate));
        Add(start + i, value * decay * attack * gain);
        decay *= decayPerSample;
    }
}

void Buffer::Finish(float drive, float peak) {
    float loudest = 0.0f;
    for (float& sample : m_Samples) {
        sample = SoftClip(sample * drive);
        loudest = std::max(loudest, std::abs(sample));
    }
    // Scaling after the clipping lets drive set the distortion and peak the level independently. A
    // silent buffer stays silent instead of dividing by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    for (float& sample : m_Samples) {
        sample *= scale;
    }
    if (!m_Loop) {
        const std::size_t fade = std::min<std::size_t>(m_Samples.size(), static_cast<std::size_t>(0.005f * m_Rate));
        for (std::size_t i = 0; i < fade; ++i) {
            // Counts back from the end, so the last sample becomes exactly 0 and the clip stops
            // without a click.
            m_Samples[m_Samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
}

void Buffer::RemoveDc() noexcept {
    double sum = 0.0;
    for (const float sample : m_Samples) {
        sum += sample;
    }
    // Summed in double, as a long float sum would lose small samples. The shift moves the peaks
    // too, so a level set by Finish no longer holds exactly afterwards.
    const auto mean = static_cast<float>(sum / static_cast<double>(m_Samples.size()));
    for (float& sample : m_Samples) {
        sample -= mean;
    }
}

void Buffer::CloseLoop(float overlap, Crossfade shape) {
    const auto fade = static_cast<std::size_t>(overlap * static_cast<float>(m_Rate));
    if (fade == 0 || fade * 2 >= m_Samples.size()) {
        // An overlap of half the buffer or more leaves the samples and the loop flag untouched.
        return;
    }
    const std::size_t length = m_Samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        const float in = shape == Crossfade::Linear ? w : std::sin(0.5f * PI * w);
        // Sine and cosine keep the summed power constant, which suits unrelated material such as
        // noise; the linear weights sum to 1, which suits ends that match in phase.
        const float out = shape == Crossfade::Linear ? 1.0f - w : std::cos(0.5f * PI * w);
        // The surplus end is blended into the start and then cut. At i = 0 the result is sample
        // [length], the natural successor of the new last sample, so the jump back is seamless.
        // With 1000 samples and a fade of 100, 900 remain.
        m_Samples[i] = m_Samples[i] * in + m_Samples[length + i] * out;
    }
    m_Samples.resize(length);
    m_Loop = true;
}

} // namespace engine::synth
