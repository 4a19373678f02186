#pragma once

#include "engine/audio/WavFileWriter.h"
#include "engine/platform/Status.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class AudioMixer;

/// Renders a mixer in frame time into a WAV file: each frame renders its own duration of sound,
/// carrying the fraction of a sample frame over to the next, so a run with a fixed frame time
/// writes the same file every time, however fast the machine runs it. Main thread only.
class AudioRecorder {
public:
    /// The file's format; the mixer rendered must have the same.
    AudioRecorder(int sampleRate, int channels);

    /// Creates `path` for the recording; fails naming the path when it cannot.
    [[nodiscard]] Status Open(const std::filesystem::path& path) { return m_File.Open(path); }
    /// Renders `seconds` (>= 0) of `mixer` into the file.
    void Render(AudioMixer& mixer, double seconds);
    /// Finalises the file's header and closes it.
    [[nodiscard]] Status Close() { return m_File.Close(); }

    [[nodiscard]] std::uint64_t FramesWritten() const noexcept { return m_File.FramesWritten(); }
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return m_File.Path(); }

private:
    WavFileWriter m_File;
    double m_FrameDebt = 0.0;
    std::vector<float> m_Buffer;
};

} // namespace engine
