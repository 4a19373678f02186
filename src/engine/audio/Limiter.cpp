#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Recovery stops this close to full gain, so that quiet sound after a burst is again untouched.
constexpr double FULL_GAIN_SNAP = 1e-4; // -80 dB

} // namespace

Limiter::Limiter(int sampleRate, int channels, const LimiterSettings& settings)
    : m_Channels(std::max(channels, 1)),
      m_Ceiling(std::clamp(settings.ceiling, 0.01f, 1.0f)),
      m_HoldFrames(static_cast<int>(std::lround(std::max(settings.holdSeconds, 0.0f) * std::max(sampleRate, 1)))),
      m_ReleaseStep(1.0 - std::exp(-1.0 / (std::max(settings.releaseSeconds, 1e-4f) * std::max(sampleRate, 1)))) {
    assert(sampleRate > 0 && channels >= 1 && "bad limiter format");
}

void Limiter::Process(std::span<float> frames) noexcept {
    const auto channels = static_cast<std::size_t>(m_Channels);
    for (std::size_t start = 0; start + channels <= frames.size(); start += channels) {
        float* frame = frames.data() + start;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // Gain still recovering from an earlier peak, then cut at once to what this frame needs.
        if (m_HoldLeft > 0) {
            --m_HoldLeft;
        } else if (m_Gain < 1.0) {
            m_Gain += (1.0 - m_Gain) * m_ReleaseStep;
            if (m_Gain > 1.0 - FULL_GAIN_SNAP) {
                m_Gain = 1.0;
            }
        }
        if (static_cast<double>(peak) * m_Gain > m_Ceiling) {
            m_Gain = static_cast<double>(m_Ceiling) / peak;
            m_HoldLeft = m_HoldFrames;
        }
        if (m_Gain < 1.0) {
            const auto gain = static_cast<float>(m_Gain);
            for (std::size_t c = 0; c < channels; ++c) {
                frame[c] *= gain;
            }
        }
    }
}

} // namespace engine
