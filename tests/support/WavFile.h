#pragma once

// Reads WAV files in tests: 16-bit PCM and 32-bit float, any channel count. Shared by every test
// program (include "support/WavFile.h"); header-only so no program needs another source file.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::test {

/// A decoded WAV file. `samples` are interleaved, in [-1, 1].
struct WavFile {
    std::uint16_t format = 0; // 1 integer PCM, 3 IEEE float
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t riffSize = 0;     // as written in the header
    std::uint32_t dataBytes = 0;    // as written in the header
    std::optional<std::uint32_t> factFrames; // the "fact" chunk, when present
    std::vector<float> samples;

    [[nodiscard]] std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    [[nodiscard]] double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    [[nodiscard]] float Peak() const {
        float peak = 0.0f;
        for (const float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }
    /// Root mean square over frames [first, first + count) of every channel.
    [[nodiscard]] float Rms(std::size_t firstFrame, std::size_t frameCount) const {
        const std::size_t begin = std::min(firstFrame * channels, samples.size());
        const std::size_t end = std::min((firstFrame + frameCount) * channels, samples.size());
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
    }
};

/// The raw bytes of a file (empty when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Parses `path`; on failure returns nothing and says why in `error`.
inline std::optional<WavFile> ReadWav(const std::filesystem::path& path, std::string& error) {
    const std::string bytes = ReadBytes(path);
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = path.string() + ": not a RIFF WAVE file";
        return std::nullopt;
    }
    WavFile wav;
    wav.riffSize = u32(4);
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            error = path.string() + ": chunk \"" + id + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = u16(body);
            wav.channels = u16(body + 2);
            wav.sampleRate = static_cast<int>(u32(body + 4));
            wav.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (id == "fact" && size >= 4) {
            wav.factFrames = u32(body);
        } else if (id == "data") {
            if (!haveFormat || wav.channels == 0) {
                error = path.string() + ": data before the format";
                return std::nullopt;
            }
            wav.dataBytes = size;
            if (wav.format == 1 && wav.bitsPerSample == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(body + i))) / 32768.0f);
                }
            } else if (wav.format == 3 && wav.bitsPerSample == 32) {
                for (std::size_t i = 0; i + 3 < size; i += 4) {
                    wav.samples.push_back(std::bit_cast<float>(u32(body + i)));
                }
            } else {
                error = path.string() + ": unsupported sample format " + std::to_string(wav.format) + "/" +
                        std::to_string(wav.bitsPerSample) + " bits";
                return std::nullopt;
            }
            return wav;
        }
        at = body + size + (size & 1u);
    }
    error = path.string() + ": no data chunk";
    return std::nullopt;
}

} // namespace bulwark::test
