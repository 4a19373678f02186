#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

// Filter cutoffs that glide are updated this often (samples): tan() per sample is not needed.
constexpr int GLIDE_UPDATE = 16;

float SoftClip(float x) noexcept {
    const float c = std::clamp(x, -3.0f, 3.0f);
    return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

} // namespace

std::uint32_t SeedOf(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

void Svf::Set(float cutoff, float q, float rate) noexcept {
    const float fc = std::clamp(cutoff, 10.0f, rate * 0.45f);
    const float g = std::tan(PI * fc / rate);
    m_K = 1.0f / std::max(q, 0.05f);
    m_A1 = 1.0f / (1.0f + g * (g + m_K));
    m_A2 = g * m_A1;
    m_A3 = g * m_A2;
}

Phasor::Phasor(double step, double phase) noexcept
    : m_Re(std::cos(phase)), m_Im(std::sin(phase)), m_StepRe(std::cos(step)), m_StepIm(std::sin(step)) {}

void Phasor::Advance() noexcept {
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

Buffer::Buffer(float seconds, int rate)
    : m_Samples(static_cast<std::size_t>(std::max(1.0f, seconds * static_cast<float>(rate)))), m_Rate(rate) {}

std::size_t Buffer::Index(float t) const noexcept {
    const auto index = static_cast<std::size_t>(std::max(0.0f, t) * static_cast<float>(m_Rate));
    return m_Wrap ? index % m_Samples.size() : index;
}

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
            const float cut = cutEnd + (cutStart - cutEnd) * std::exp(-t / std::max(glide, 1e-4f));
            lowPass.Set(cut, 0.7f, rate);
        }
        const float env = (t < attack ? t / attack : 1.0f) * decay;
        decay *= decayPerSample;
        const float band = highPass.Process(lowPass.Process(rng.Next()).low).high;
        Add(start + i, band * env * gain);
    }
}

void Buffer::Thump(float at, float f0, float f1, float glide, float tau, float gain) {
    const float rate = static_cast<float>(m_Rate);
    const std::size_t start = Index(at);
    const auto count = static_cast<std::size_t>(tau * 7.0f * rate);
    const float decayPerSample = std::exp(-1.0f / (tau * rate));
    const float glidePerSample = std::exp(-1.0f / (std::max(glide, 1e-4f) * rate));
    float phase = 0.0f;
    float decay = 1.0f;
    float sweep = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float freq = f1 + (f0 - f1) * sweep;
        sweep *= glidePerSample;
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
        if (t > length) {
            env *= std::max(0.0f, 1.0f - (t - length) / release);
        }
        Add(start + i, Harmonics(oscillator.Sin(), oscillator.Cos(), harmonics) * env * gain);
        oscillator.Advance();
    }
}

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
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    for (float& sample : m_Samples) {
        sample *= scale;
    }
    if (!m_Loop) {
        const std::size_t fade = std::min<std::size_t>(m_Samples.size(), static_cast<std::size_t>(0.005f * m_Rate));
        for (std::size_t i = 0; i < fade; ++i) {
            m_Samples[m_Samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
}

void Buffer::CloseLoop(float overlap) {
    const auto fade = static_cast<std::size_t>(overlap * static_cast<float>(m_Rate));
    if (fade == 0 || fade * 2 >= m_Samples.size()) {
        return;
    }
    const std::size_t length = m_Samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        m_Samples[i] = m_Samples[i] * w + m_Samples[length + i] * (1.0f - w);
    }
    m_Samples.resize(length);
    m_Loop = true;
}

} // namespace engine::synth
