#pragma once

#include "engine/platform/Status.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A RIFF chunk beside the sound: a four-character id and its bytes.
struct WavChunk {
    std::array<char, 4> id{};
    std::string body;
};

/// A decoded WAV file: mono samples in [-1, 1] and the chunks that were not sound.
struct WavData {
    int sampleRate = 0;
    std::vector<float> samples;
    std::vector<WavChunk> extra;
};

/// Mono 16-bit PCM WAV files in memory: what the game writes to disk for clips it made itself.
class WavCodec {
public:
    /// The 16-bit value a sample in [-1, 1] is stored as (outside it is clamped).
    [[nodiscard]] static std::int16_t Quantize(float sample) noexcept;
    /// A whole file: the format, the samples and then `extra` chunks.
    [[nodiscard]] static std::string Encode(std::span<const float> samples, int sampleRate,
                                            std::span<const WavChunk> extra = {});
    /// Reads a file made by Encode (mono, 16-bit PCM); anything else, or a file cut short, is an
    /// error saying what is wrong.
    [[nodiscard]] static Status Decode(std::string_view bytes, WavData& out);
};

} // namespace engine
