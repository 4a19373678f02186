#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A mono sound: float samples in [-1, 1] at a sample rate. Immutable once made, so the mixer
/// thread may read it while the main thread holds it too.
class AudioClip {
public:
    /// Lowest and highest accepted sample rates, in Hz.
    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 192000;

    /// `sampleRate` in [MIN_SAMPLE_RATE, MAX_SAMPLE_RATE]; samples outside [-1, 1] or not finite
    /// are clamped (a programmer fault, asserted in debug builds).
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }
    [[nodiscard]] std::span<const float> Samples() const noexcept { return m_Samples; }
    [[nodiscard]] int SampleRate() const noexcept { return m_SampleRate; }
    [[nodiscard]] int SampleCount() const noexcept { return static_cast<int>(m_Samples.size()); }
    /// Duration in seconds.
    [[nodiscard]] float Length() const noexcept { return m_Length; }

private:
    std::string m_Name;
    std::vector<float> m_Samples;
    int m_SampleRate;
    float m_Length;
};

/// Clips are shared: sources, voices and the library hold the same immutable clip.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
