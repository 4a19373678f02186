/*
 * Records float frames to disk as they arrive, without knowing the final length in advance. Open
 * writes a header with zero sizes to reserve its place, Write appends samples behind it and counts
 * frames, and Close goes back to overwrite the header with the real counts. The frame count is
 * what ties these together: it limits how much Write accepts and gives Close its sizes. Stream
 * errors met on the way are kept by the stream and reported by Close.
 */
#include "engine/audio/WavFileWriter.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t FORMAT_IEEE_FLOAT = 3;
constexpr std::uint16_t BITS_PER_SAMPLE = 32;
constexpr std::uint32_t BYTES_PER_SAMPLE = BITS_PER_SAMPLE / 8;
// RIFF sizes are 32-bit: a recording stops growing at this many data bytes (hours of sound).
constexpr std::uint64_t MAX_DATA_BYTES = std::numeric_limits<std::uint32_t>::max() - WavFileWriter::HEADER_BYTES;

// Collects header fields in memory in the byte order WAV needs, so that the header goes to the
// stream in a single write.
class LittleEndian {
public:
    void U16(std::uint16_t value) {
        m_Bytes.push_back(static_cast<char>(value & 0xFF));
        m_Bytes.push_back(static_cast<char>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    // The parameter is an array of five: four characters and the terminator, which is not copied.
    // A literal of any other length does not compile.
    void Tag(const char (&tag)[5]) { m_Bytes.insert(m_Bytes.end(), tag, tag + 4); }
    [[nodiscard]] const std::vector<char>& Bytes() const noexcept { return m_Bytes; }

private:
    std::vector<char> m_Bytes;
};

} // namespace

// Where assert is compiled out, the lower bound of 1 still holds, so the divisions by channel
// count and block size in Write never divide by zero.
WavFileWriter::WavFileWriter(int sampleRate, int channels)
    : m_SampleRate(std::max(sampleRate, 1)), m_Channels(std::max(channels, 1)) {
    assert(sampleRate > 0 && channels >= 1 && "bad WAV format");
}

WavFileWriter::~WavFileWriter() {
    if (IsOpen()) {
        if (const Status closed = Close(); !closed) {
            Log::Warning("Audio: {}", closed.Error());
        }
    }
}

Status WavFileWriter::Open(const std::filesystem::path& path) {
    // Reopening ends the recording in progress first. A failure there concerns the old file, so it
    // is logged and the new one is still attempted. The counters are reset only afterwards,
    // because Close needs the old frame count.
    if (const Status closed = Close(); !closed) {
        Log::Warning("Audio: {}", closed.Error());
    }
    m_Path = path;
    m_Frames = 0;
    m_Full = false;
    m_File.open(path, std::ios::binary | std::ios::trunc);
    if (!m_File) {
        return Status::Fail("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    WriteHeader(0);
    if (!m_File) {
        // Leaves the writer not open, so later Write calls are ignored.
        m_File.close();
        return Status::Fail("cannot write " + path.string());
    }
    return Status::Ok();
}

void WavFileWriter::WriteHeader(std::uint32_t frames) {
    const std::uint32_t blockAlign = BYTES_PER_SAMPLE * static_cast<std::uint32_t>(m_Channels);
    // Fits in 32 bits because Write stops counting frames at MAX_DATA_BYTES. One stereo frame
    // takes 4 × 2 = 8 bytes.
    const std::uint32_t dataBytes = frames * blockAlign;
    LittleEndian header;
    header.Tag("RIFF");
    // Leaves out the tag and this field, 8 bytes together: 50 for an empty recording, 58 with one
    // stereo frame.
    header.U32(HEADER_BYTES - 8 + dataBytes);
    header.Tag("WAVE");
    header.Tag("fmt ");
    // Sixteen bytes of format fields plus the two-byte extension size written below.
    header.U32(18);
    header.U16(FORMAT_IEEE_FLOAT);
    header.U16(static_cast<std::uint16_t>(m_Channels));
    header.U32(static_cast<std::uint32_t>(m_SampleRate));
    header.U32(static_cast<std::uint32_t>(m_SampleRate) * blockAlign);
    header.U16(static_cast<std::uint16_t>(blockAlign));
    header.U16(BITS_PER_SAMPLE);
    header.U16(0); // no format extension
    // Formats other than integer PCM carry their frame count in a "fact" chunk.
    header.Tag("fact");
    header.U32(4);
    header.U32(frames);
    header.Tag("data");
    header.U32(dataBytes);
    // Close overwrites the header in place, so its length must never vary: 12 for RIFF/WAVE, 26
    // for the format, 12 for "fact" and 8 for the data header make 58.
    assert(header.Bytes().size() == HEADER_BYTES);
    m_File.write(header.Bytes().data(), static_cast<std::streamsize>(header.Bytes().size()));
}

void WavFileWriter::Write(std::span<const float> frames) {
    if (!IsOpen()) {
        return;
    }
    const std::uint64_t blockAlign = BYTES_PER_SAMPLE * static_cast<std::uint64_t>(m_Channels);
    // Cannot go below zero, since each call adds at most `room` to the frame count.
    const std::uint64_t room = MAX_DATA_BYTES / blockAlign - m_Frames;
    // Values that do not fill a whole frame are dropped: 5 floats in stereo are 2 frames.
    const std::uint64_t wanted = frames.size() / static_cast<std::size_t>(m_Channels);
    const std::uint64_t count = std::min(wanted, room);
    // The flag limits the warning to one per file; later calls simply write nothing.
    if (count < wanted && !m_Full) {
        m_Full = true;
        Log::Warning("Audio: {} reached the largest size a WAV file can have; the rest is not recorded",
                     m_Path.string());
    }
    std::vector<char> bytes(static_cast<std::size_t>(count * blockAlign));
    for (std::size_t i = 0; i < count * static_cast<std::size_t>(m_Channels); ++i) {
        // Copies the exact bit pattern, so values outside [-1, 1] are kept unclamped.
        const auto bits = std::bit_cast<std::uint32_t>(frames[i]);
        for (std::size_t b = 0; b < 4; ++b) {
            bytes[i * 4 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
        }
    }
    m_File.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed write is not reported here. The stream stays in its error state, and Close turns
    // that into the returned failure.
    m_Frames += count;
}

Status WavFileWriter::Close() {
    if (!IsOpen()) {
        return Status::Ok();
    }
    m_File.seekp(0);
    WriteHeader(static_cast<std::uint32_t>(m_Frames));
    // Buffered bytes may fail only when they are really written, so the state is read after the
    // flush and again after closing.
    m_File.flush();
    const bool written = static_cast<bool>(m_File);
    m_File.close();
    if (!written || m_File.fail()) {
        return Status::Fail("cannot write " + m_Path.string() + " (the recording may be incomplete)");
    }
    return Status::Ok();
}

} // namespace engine
