/*
 * Keeps rendered samples on disk as WAV files and hands them back only when they still match what
 * was written. Store puts a checksum of the samples into an extra RIFF chunk, and Find computes it
 * again over the decoded samples. Trouble while reading ends as an empty result with a warning,
 * while a failed write comes back as a Status.
 */
#include "audio/SoundtrackCache.h"

#include "engine/audio/WavCodec.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/File.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace bulwark {
namespace {

// The RIFF chunk holding the checksum of the samples.
constexpr std::array<char, 4> CHECKSUM_CHUNK{'b', 'w', 'c', 'k'};

// FNV-1a over the stored 16-bit values: what the file must decode to.
std::string Checksum(std::span<const float> samples) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const float sample : samples) {
        // Hashes the quantized value because the file keeps only that: the float handed to Store
        // and the one decoded from the file can differ, yet must give the same checksum.
        const auto value = static_cast<std::uint16_t>(engine::WavCodec::Quantize(sample));
        // Low byte first, whatever the machine's byte order: 0x1234 feeds 0x34, then 0x12.
        for (const unsigned byte : {value & 0xFFu, static_cast<unsigned>(value >> 8u)}) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    return fmt::format("{:016x}", hash);
}

} // namespace

std::filesystem::path SoundtrackCache::PathOf(std::string_view name, std::uint64_t key) const {
    // The key is padded to 16 digits (255 becomes "00000000000000ff"), a fixed width that the
    // sweep in Store counts on.
    return m_Folder / fmt::format("{}-{:016x}.wav", name, key);
}

std::optional<std::vector<float>> SoundtrackCache::Find(std::string_view name, std::uint64_t key, int rate) const {
    const std::filesystem::path path = PathOf(name, key);
    std::error_code error;
    // With the error code this does not throw; a failed check counts as no file.
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    std::string bytes;
    engine::WavData wav;
    if (const engine::Status read = engine::File::ReadAll(path, bytes); !read) {
        engine::Log::Warning("Soundtrack cache: {}; rendering it again", read.Error());
        return std::nullopt;
    }
    if (const engine::Status decoded = engine::WavCodec::Decode(bytes, wav); !decoded) {
        engine::Log::Warning("Soundtrack cache: {}: {}; rendering it again", path.string(), decoded.Error());
        return std::nullopt;
    }
    const auto checksum = std::find_if(wav.extra.begin(), wav.extra.end(),
                                       [](const engine::WavChunk& chunk) { return chunk.id == CHECKSUM_CHUNK; });
    // The test for a missing chunk must stay ahead of the one that reads its body.
    if (wav.sampleRate != rate || checksum == wav.extra.end() || checksum->body != Checksum(wav.samples)) {
        engine::Log::Warning("Soundtrack cache: {}: damaged (rate or checksum wrong); rendering it again",
                             path.string());
        return std::nullopt;
    }
    return std::move(wav.samples);
}

engine::Status SoundtrackCache::Store(std::string_view name, std::uint64_t key, std::span<const float> samples,
                                      int rate) const {
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    if (error) {
        return engine::Status::Fail(fmt::format("{}: cannot create the folder: {}", m_Folder.string(), error.message()));
    }
    const std::filesystem::path path = PathOf(name, key);
    engine::AtomicFile::RemoveStaleTemporaryFiles(path);
    const std::array<engine::WavChunk, 1> extra{engine::WavChunk{CHECKSUM_CHUNK, Checksum(samples)}};
    // A failed write returns before the sweep, so the older files stay.
    if (engine::Status written = engine::AtomicFile::Write(path, engine::WavCodec::Encode(samples, rate, extra));
        !written) {
        return written;
    }
    // The clip's renderings from older data or composers are of no more use.
    const std::string prefix = fmt::format("{}-", name);
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder, error)) {
        const std::string file = entry.path().filename().string();
        // The length test (16 key digits and ".wav") spares clips whose names merely begin alike:
        // for "Wind" it wants 25 characters, so "Wind-Night-<key>.wav" with 31 is kept.
        if (entry.path() != path && file.starts_with(prefix) && entry.path().extension() == ".wav" &&
            file.size() == prefix.size() + 16 + 4) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    return engine::Status::Ok();
}

} // namespace bulwark
