#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

/// What the main thread wants one voice to sound like; handed to the mixer once a frame.
struct MixVoice {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    /// Final amplitude factor (source volume × one-shot scale × listener volume), >= 0.
    float gain = 1.0f;
    /// Playback speed factor, > 0 (2 plays an octave up in half the time).
    float pitch = 1.0f;
    bool loop = false;
    /// A held voice keeps its place and renders silence.
    bool paused = false;
    /// Clip position in seconds the voice starts from when it is new, or jumps to when
    /// `seekSerial` changes.
    double startSeconds = 0.0;
    std::uint32_t seekSerial = 0;
};

/// Sums voices into an interleaved float buffer and runs the sum through the master-bus limiter.
/// The main thread publishes the wanted voices with SetVoices; Render (the device callback, the
/// file recording, or a test) keeps its own play cursors, so the timing the game sees never
/// depends on the device. Both calls take the one lock; nothing else is shared.
class AudioMixer {
public:
    /// `outputRate` in Hz (> 0), `channels` 1 or 2 (mono clips go to every channel equally).
    AudioMixer(int outputRate, int channels, const LimiterSettings& limiter = {});
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Replaces the wanted voice list (main thread). Voices missing from the list stop at once.
    void SetVoices(std::vector<MixVoice> voices);
    /// Renders `out.size() / channels` frames, overwriting `out`. Loud sums are limited to the
    /// limiter's ceiling; the output never leaves [-1, 1]. Safe from any thread.
    void Render(std::span<float> out);

    [[nodiscard]] int OutputRate() const noexcept { return m_OutputRate; }
    [[nodiscard]] int Channels() const noexcept { return m_Channels; }
    /// Voices that still produce sound (wanted, not paused, not run out). For tests and the debug view.
    [[nodiscard]] std::size_t SoundingVoiceCount();

private:
    struct Playing {
        MixVoice want;
        double cursor = 0.0; // in clip samples
        bool finished = false;
    };

    void SyncLocked();

    const int m_OutputRate;
    const int m_Channels;
    std::mutex m_Mutex;
    std::vector<MixVoice> m_Wanted;
    bool m_WantedChanged = false;
    std::vector<Playing> m_Playing;
    std::vector<Playing> m_Scratch;
    Limiter m_Limiter;
};

} // namespace engine
