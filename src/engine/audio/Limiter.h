#pragma once

#include <span>

namespace engine {

/// Settings of the master-bus limiter.
struct LimiterSettings {
    /// Highest output level, as a fraction of full scale [Limit: (0, 1]]; a little below 1 leaves
    /// room for the device's own conversion.
    float ceiling = 0.98f;
    /// How long the gain holds after a peak before it recovers, in seconds [Limit: >= 0]; keeps
    /// it from pumping between the cycles of a low tone.
    float holdSeconds = 0.005f;
    /// Time constant of the recovery to full gain, in seconds [Limit: > 0].
    float releaseSeconds = 0.08f;
};

/// A peak limiter on interleaved float frames, linked across channels so the image stays put.
/// The gain drops at once to whatever keeps the loudest channel of a frame at the ceiling (no
/// look-ahead, so no latency and no sample ever beyond the ceiling) and climbs back smoothly.
/// Frames below the ceiling at full gain pass bit for bit.
class Limiter {
public:
    /// `sampleRate` in Hz (> 0), `channels` >= 1.
    Limiter(int sampleRate, int channels, const LimiterSettings& settings = {});

    /// Limits `frames` (interleaved, size a multiple of the channel count) in place.
    void Process(std::span<float> frames) noexcept;

    /// The gain applied to the last frame, in (0, 1].
    [[nodiscard]] float Gain() const noexcept { return static_cast<float>(m_Gain); }

private:
    const int m_Channels;
    const float m_Ceiling;
    const int m_HoldFrames;
    const double m_ReleaseStep;
    // Double: a float one-pole stalls short of 1 once its step falls below the rounding.
    double m_Gain = 1.0;
    int m_HoldLeft = 0;
};

} // namespace engine
