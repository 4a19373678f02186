/*
 * Builds a mono clip, bringing the rate and samples into range even where asserts are compiled
 * out.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : m_Name(std::move(name)), m_Samples(std::move(samples)),
      m_SampleRate(std::clamp(sampleRate, MIN_SAMPLE_RATE, MAX_SAMPLE_RATE)) {
    assert(sampleRate >= MIN_SAMPLE_RATE && sampleRate <= MAX_SAMPLE_RATE && "clip sample rate out of range");
    for (float& sample : m_Samples) {
        assert(std::isfinite(sample) && "clip sample is not finite");
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
    // Divides by the clamped rate, so never by zero: 44100 samples at 22050 Hz give 2 seconds.
    m_Length = static_cast<float>(static_cast<double>(m_Samples.size()) / m_SampleRate);
}

} // namespace engine
