/*
 * Converts frame durations into whole sample frames and passes them from the mixer to the WAV
 * file.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/audio/AudioMixer.h"

#include <cassert>
#include <cmath>

namespace engine {

AudioRecorder::AudioRecorder(int sampleRate, int channels) : m_File(sampleRate, channels) {}

void AudioRecorder::Render(AudioMixer& mixer, double seconds) {
    assert(mixer.OutputRate() == m_File.SampleRate() && mixer.Channels() == m_File.Channels() &&
           "the recorded mixer has the file's format");
    // The negated test also turns away NaN.
    if (!m_File.IsOpen() || !(seconds > 0.0)) {
        return;
    }
    // At 48000 Hz, 0.0333 s makes 1598.4 frames: 1598 are written and 0.4 stays owed.
    m_FrameDebt += seconds * m_File.SampleRate();
    const double frames = std::floor(m_FrameDebt);
    m_FrameDebt -= frames;
    m_Buffer.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(m_File.Channels()));
    mixer.Render(m_Buffer);
    m_File.Write(m_Buffer);
}

} // namespace engine
