/*
 * Mixes mono clips into interleaved output at a fixed rate. SetVoices leaves a wanted list under
 * the lock, and the next Render or SoundingVoiceCount takes it over through SyncLocked, which
 * carries play cursors across by voice id. Render then steps the audible voices through their
 * clips, adds them to the buffer and runs the sum through the limiter, with the lock held
 * throughout the mixing and limiting.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int outputRate, int channels, const LimiterSettings& limiter)
    : m_OutputRate(std::max(outputRate, 1)),
      m_Channels(std::clamp(channels, 1, 2)),
      m_Limiter(m_OutputRate, m_Channels, limiter) {
    assert(outputRate > 0 && (channels == 1 || channels == 2) && "bad mixer format");
    m_Playing.reserve(128);
    m_Scratch.reserve(128);
}

void AudioMixer::SetVoices(std::vector<MixVoice> voices) {
    const std::lock_guard lock(m_Mutex);
    m_Wanted = std::move(voices);
    m_WantedChanged = true;
}

// The caller holds m_Mutex. Rebuilds m_Playing in the order of the wanted list, so a voice that is
// no longer wanted is dropped by not being copied.
void AudioMixer::SyncLocked() {
    if (!m_WantedChanged) {
        return;
    }
    m_WantedChanged = false;
    // Both lists are short (tens of voices): a linear match keeps the cursors of known voices.
    m_Scratch.clear();
    for (const MixVoice& want : m_Wanted) {
        if (!want.clip || want.clip->SampleCount() == 0) {
            continue;
        }
        const auto known = std::find_if(m_Playing.begin(), m_Playing.end(),
                                        [&](const Playing& p) { return p.want.id == want.id; });
        Playing next;
        // A new id, a changed seekSerial or a swapped clip takes its place from startSeconds;
        // otherwise startSeconds is ignored and the mixer's own cursor goes on.
        const bool seek = known == m_Playing.end() || known->want.seekSerial != want.seekSerial ||
                          known->want.clip != want.clip;
        if (seek) {
            // Seconds become clip samples: 0.5 s of a 44100 Hz clip is cursor 22050.
            next.cursor = std::max(0.0, want.startSeconds) * want.clip->SampleRate();
            next.finished = !want.loop && next.cursor >= want.clip->SampleCount();
        } else {
            next.cursor = known->cursor;
            // A voice that ran out and is now asked to loop starts over.
            next.finished = known->finished && !want.loop;
            if (known->finished && want.loop) {
                next.cursor = 0.0;
            }
        }
        next.want = want;
        m_Scratch.push_back(std::move(next));
    }
    m_Playing.swap(m_Scratch);
    m_Scratch.clear();
}

void AudioMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::lock_guard lock(m_Mutex);
    SyncLocked();
    const std::size_t frames = out.size() / static_cast<std::size_t>(m_Channels);
    for (Playing& voice : m_Playing) {
        if (voice.finished || voice.want.paused || voice.want.gain <= 0.0f) {
            continue;
        }
        const std::span<const float> samples = voice.want.clip->Samples();
        const double count = static_cast<double>(samples.size());
        // Clip samples per output frame: pitch 2 with a 44100 Hz clip at 48000 Hz output gives
        // 1.8375.
        const double step = static_cast<double>(voice.want.pitch) * voice.want.clip->SampleRate() / m_OutputRate;
        const float gain = voice.want.gain;
        double cursor = voice.cursor;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            if (cursor >= count) {
                if (!voice.want.loop) {
                    voice.finished = true;
                    break;
                }
                // The overshoot carries into the next round: cursor 101.5 in a 100-sample loop
                // becomes 1.5.
                cursor = std::fmod(cursor, count);
            }
            const auto index = static_cast<std::size_t>(cursor);
            const float fraction = static_cast<float>(cursor - static_cast<double>(index));
            // The last sample blends into the first when looping and holds its own value
            // otherwise, so no read passes the end.
            const std::size_t nextIndex = index + 1 < samples.size() ? index + 1 : (voice.want.loop ? 0 : index);
            const float value = (samples[index] + (samples[nextIndex] - samples[index]) * fraction) * gain;
            float* target = out.data() + frame * static_cast<std::size_t>(m_Channels);
            for (int channel = 0; channel < m_Channels; ++channel) {
                target[channel] += value;
            }
            cursor += step;
        }
        voice.cursor = cursor;
    }
    m_Limiter.Process(out);
    // The limiter keeps the sum at its ceiling; this only guards the last rounding step.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

std::size_t AudioMixer::SoundingVoiceCount() {
    const std::lock_guard lock(m_Mutex);
    SyncLocked();
    return static_cast<std::size_t>(std::count_if(m_Playing.begin(), m_Playing.end(),
                                                  [](const Playing& p) { return !p.finished && !p.want.paused; }));
}

} // namespace engine
