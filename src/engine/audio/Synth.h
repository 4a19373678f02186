#pragma once

// Building blocks of the clip library's synthesis: a seeded noise source, a filter, a reverb and
// a few ways of adding sound events into a sample buffer. Used by the clip library and by the
// game's own synthesised sounds (audio/GameSounds) and soundtrack (audio/Soundtrack).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::synth {

inline constexpr float PI = 3.14159265358979f;

/// Seeded xorshift noise; the same seed gives the same sound on every run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [-1, 1].
    float Next() noexcept {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) * (2.0f / 4294967295.0f) - 1.0f;
    }
    /// Uniform in [lo, hi].
    float Uniform(float lo, float hi) noexcept { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    std::uint32_t m_State;
};

/// FNV-1a of a name: the seed of each clip.
[[nodiscard]] std::uint32_t SeedOf(std::string_view name) noexcept;

/// Two-pole state-variable filter (trapezoidal form: stable at any cutoff); low, band and high out.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    /// `cutoff` in Hz (clamped below Nyquist), `q` > 0.
    void Set(float cutoff, float q, float rate) noexcept;
    Out Process(float x) noexcept {
        const float v3 = x - m_Ic2;
        const float v1 = m_A1 * m_Ic1 + m_A2 * v3;
        const float v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
        m_Ic1 = 2.0f * v1 - m_Ic1;
        m_Ic2 = 2.0f * v2 - m_Ic2;
        return {v2, v1, x - m_K * v1 - v2};
    }

private:
    float m_A1 = 0.0f, m_A2 = 0.0f, m_A3 = 0.0f, m_K = 1.0f;
    float m_Ic1 = 0.0f, m_Ic2 = 0.0f;
};

/// A small room: four damped feedback combs in parallel, then two all-passes (mono in, mono out,
/// the wet signal only). Deterministic; the delays scale with the sample rate.
class Reverb {
public:
    /// `size` in [0, 1] sets the decay (0 a small room, 1 a hall); `damping` in [0, 1] dulls the tail.
    Reverb(float size, float damping, int rate);
    [[nodiscard]] float Process(float x) noexcept;
    /// Runs over `samples` (a loop) twice, the first pass only to fill the tails, and returns the
    /// wet signal of the second: the tail at the end of the loop rings on at its start.
    [[nodiscard]] std::vector<float> ProcessLoop(std::span<const float> samples);

private:
    struct Line {
        std::vector<float> delay;
        std::size_t at = 0;
        float state = 0.0f;
    };
    std::vector<Line> m_Combs;
    std::vector<Line> m_AllPasses;
    float m_Feedback;
    float m_Damping;
};

/// A sine and cosine at a fixed frequency by rotation: no sin() per sample.
class Phasor {
public:
    /// `step` in radians per sample; starts at phase `phase`.
    explicit Phasor(double step, double phase = 0.0) noexcept;
    [[nodiscard]] float Sin() const noexcept { return static_cast<float>(m_Im); }
    [[nodiscard]] float Cos() const noexcept { return static_cast<float>(m_Re); }
    void Advance() noexcept;

private:
    double m_Re, m_Im, m_StepRe, m_StepIm;
    unsigned m_Count = 0;
};

/// Sum of harmonics h × fundamental weighted by `weights`, from the fundamental's sine and cosine
/// (sin((h+1)x) = 2 cos x sin(hx) - sin((h-1)x)).
[[nodiscard]] inline float Harmonics(float sine, float cosine, std::span<const float> weights) noexcept {
    float previous = 0.0f;
    float current = sine;
    float sum = 0.0f;
    for (const float weight : weights) {
        sum += weight * current;
        const float next = 2.0f * cosine * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

/// A buffer of mono samples at a rate, with helpers that add events into it.
class Buffer {
public:
    Buffer(float seconds, int rate);
    /// A buffer of exactly `samples` samples (at least 1).
    [[nodiscard]] static Buffer OfLength(std::size_t samples, int rate);

    [[nodiscard]] int Rate() const noexcept { return m_Rate; }
    [[nodiscard]] std::vector<float>& Samples() noexcept { return m_Samples; }
    /// Index of time `t` (seconds), wrapped when the buffer is a loop.
    [[nodiscard]] std::size_t Index(float t) const noexcept;
    /// Writes wrap around the end (music and ambiance loops) instead of being dropped.
    void SetWrap(bool wrap) noexcept {
        m_Wrap = wrap;
        m_Loop = m_Loop || wrap;
    }
    void Add(std::size_t index, float value) noexcept;

    /// Filtered noise from `at` for `length` s: attack, exponential decay `tau`, band from
    /// `lowCut` to a low-pass cutoff that glides from `cutStart` to `cutEnd` (time constant `glide`).
    void Noise(Rng& rng, float at, float length, float attack, float tau, float lowCut, float cutStart,
               float cutEnd, float glide, float gain);
    /// A sine whose pitch glides from `f0` to `f1` (time constant `glide`), decaying with `tau`.
    void Thump(float at, float f0, float f1, float glide, float tau, float gain);
    /// A resonance at `tone` Hz (quality `q`) struck by a short noise burst: clicks and knocks.
    void Click(Rng& rng, float at, float tone, float q, float tau, float gain);
    /// Damped sines at `ratios` × `base` Hz: metal rings and bells.
    void Ring(float at, float base, std::span<const float> ratios, float tau, float gain);
    /// A sine note with a few harmonics, attack and release, for music and UI tones.
    void Tone(float at, float length, float freq, std::span<const float> harmonics, float attack, float release,
              float gain);
    /// A sine note that decays from its onset (plucks and bells).
    void Pluck(float at, float freq, std::span<const float> harmonics, float tau, float gain);

    /// Soft saturation then scaling to `peak`; fades the last few ms of one-shots (not loops) to 0.
    void Finish(float drive, float peak);
    /// Subtracts the mean: no offset at the speaker, and loops stay centred.
    void RemoveDc() noexcept;
    /// How CloseLoop blends: linear keeps the level of material that repeats (a periodic hum);
    /// equal power keeps the level of material that does not (noise, whose two ends are unrelated).
    enum class Crossfade { Linear, EqualPower };
    /// Crossfades the last `overlap` seconds onto the start and drops them: a seamless loop.
    void CloseLoop(float overlap, Crossfade shape = Crossfade::Linear);

private:
    std::vector<float> m_Samples;
    int m_Rate;
    bool m_Wrap = false;
    bool m_Loop = false;
};

} // namespace engine::synth
