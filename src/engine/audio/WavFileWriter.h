#pragma once

#include "engine/platform/Status.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace engine {

/// Streams interleaved float frames into a WAV file (32-bit IEEE float, what the mixer makes,
/// bit for bit). The sizes in the header are written when the file is closed; a file never
/// closed (a crash) keeps sizes of 0, which players read as empty. Main thread only.
class WavFileWriter {
public:
    /// `sampleRate` in Hz (> 0), `channels` >= 1.
    WavFileWriter(int sampleRate, int channels);
    /// Closes an open file, finalising its header (an error is only logged).
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    /// Creates or truncates `path` and writes the header; fails naming the path when it cannot.
    [[nodiscard]] Status Open(const std::filesystem::path& path);
    /// Appends frames (size a multiple of the channel count). Ignored when not open.
    void Write(std::span<const float> frames);
    /// Writes the final sizes and closes; fails naming the path when anything was not written.
    [[nodiscard]] Status Close();

    [[nodiscard]] bool IsOpen() const noexcept { return m_File.is_open(); }
    [[nodiscard]] std::uint64_t FramesWritten() const noexcept { return m_Frames; }
    [[nodiscard]] int SampleRate() const noexcept { return m_SampleRate; }
    [[nodiscard]] int Channels() const noexcept { return m_Channels; }
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return m_Path; }

    /// Bytes before the first sample.
    static constexpr std::uint32_t HEADER_BYTES = 58;

private:
    void WriteHeader(std::uint32_t frames);

    const int m_SampleRate;
    const int m_Channels;
    std::filesystem::path m_Path;
    std::ofstream m_File;
    std::uint64_t m_Frames = 0;
    bool m_Full = false;
};

} // namespace engine
