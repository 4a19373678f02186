/*
 * Turns mono float samples into the bytes of a 16-bit PCM WAV file and back, all in memory. Encode
 * lays out the format and sample bytes through Put, wraps each part in a chunk with PutChunk and
 * puts the RIFF header in front. Decode walks the chunks with Get, checks sizes before it reads,
 * and builds its result in a local value that reaches the caller only on success. Quantize and the
 * division in Decode share one scale, so the two directions must change together.
 */
#include "engine/audio/WavCodec.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

constexpr std::uint32_t FORMAT_CHUNK_SIZE = 16;
constexpr std::uint16_t PCM = 1;
constexpr std::uint16_t BITS = 16;

// Appends the lowest bytes of the value, least significant first, whatever the byte order of the
// host: 0x1234 with 2 bytes gives 0x34, then 0x12.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// The size field holds the length without padding: a 5-byte body stores 5, then the 5 bytes and
// one zero. Decode skips the same padding when it steps to the next chunk.
void PutChunk(std::string& out, std::string_view id, std::string_view body) {
    out.append(id);
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.append(body);
    if (body.size() % 2 != 0) {
        out.push_back('\0'); // chunks start on even offsets
    }
}

// The caller must have checked that `at + count` lies within the bytes. Going through unsigned
// char stops a byte such as 0x80 from sign-extending over the higher bytes.
std::uint32_t Get(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]))
                 << (8 * i);
    }
    return value;
}

} // namespace

std::int16_t WavCodec::Quantize(float sample) noexcept {
    // NaN has to be caught before the clamp, which would let it through to lround. Infinities
    // become silence too, not full scale.
    const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    // The scale is symmetric: -1 gives -32767, and -32768 is never produced. Halves round away
    // from zero, so 0.5 (16383.5) becomes 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::string WavCodec::Encode(std::span<const float> samples, int sampleRate, std::span<const WavChunk> extra) {
    std::string format;
    Put(format, PCM, 2);
    Put(format, 1, 2); // mono
    Put(format, static_cast<std::uint32_t>(sampleRate), 4);
    Put(format, static_cast<std::uint32_t>(sampleRate) * 2u, 4); // bytes per second
    Put(format, 2, 2);                                              // bytes per frame
    Put(format, BITS, 2);
    std::string data;
    data.reserve(samples.size() * 2);
    for (const float sample : samples) {
        Put(data, static_cast<std::uint16_t>(Quantize(sample)), 2);
    }
    std::string body = "WAVE";
    PutChunk(body, "fmt ", format);
    PutChunk(body, "data", data);
    for (const WavChunk& chunk : extra) {
        PutChunk(body, std::string_view(chunk.id.data(), chunk.id.size()), chunk.body);
    }
    std::string file = "RIFF";
    // The size counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself.
    // With no samples and no extra chunks it is 4 + 24 + 8 = 36, in a file of 44 bytes.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

Status WavCodec::Decode(std::string_view bytes, WavData& out) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return Status::Fail("not a WAV file (no RIFF/WAVE header)");
    }
    // The match must be exact, so bytes added after the end are refused as well as a shortened
    // file.
    if (Get(bytes, 4, 4) != bytes.size() - 8) {
        return Status::Fail("the RIFF size does not match the file size (cut short?)");
    }
    WavData decoded;
    bool haveFormat = false;
    std::optional<std::string_view> data;
    for (std::size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) {
            return Status::Fail("a chunk header is cut short");
        }
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Get(bytes, at + 4, 4);
        // Compared with what is left instead of adding to `at`; the header check above ensures
        // that the subtraction cannot wrap.
        if (size > bytes.size() - at - 8) {
            return Status::Fail("chunk '" + std::string(id) + "' runs past the end of the file");
        }
        const std::string_view body = bytes.substr(at + 8, size);
        if (id == "fmt ") {
            // The size test comes first because the reads after it reach up to byte 16 of the
            // body. A longer format chunk is accepted and its further bytes are ignored.
            if (size < FORMAT_CHUNK_SIZE || Get(body, 0, 2) != PCM || Get(body, 2, 2) != 1 || Get(body, 14, 2) != BITS) {
                return Status::Fail("the format is not mono 16-bit PCM");
            }
            const std::uint32_t rate = Get(body, 4, 4);
            if (rate < static_cast<std::uint32_t>(AudioClip::MIN_SAMPLE_RATE) ||
                rate > static_cast<std::uint32_t>(AudioClip::MAX_SAMPLE_RATE)) {
                return Status::Fail("sample rate " + std::to_string(rate) + " is out of range");
            }
            decoded.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (id == "data") {
            // Only remembered here and converted after the loop, so the format chunk may come
            // before or after it. If there are several data chunks, the last one counts.
            data = body;
        } else {
            WavChunk chunk;
            std::copy(id.begin(), id.end(), chunk.id.begin());
            chunk.body = std::string(body);
            decoded.extra.push_back(std::move(chunk));
        }
        at += 8 + size + (size % 2);
    }
    if (!haveFormat || !data) {
        return Status::Fail(haveFormat ? "no data chunk" : "no format chunk");
    }
    decoded.samples.resize(data->size() / 2);
    for (std::size_t i = 0; i < decoded.samples.size(); ++i) {
        // The narrowing to 16 bits brings the sign back: bytes 01 80 read as 0x8001, which is
        // -32767 and decodes to -1.
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(*data, i * 2, 2)));
        decoded.samples[i] = static_cast<float>(value) / 32767.0f;
    }
    out = std::move(decoded);
    return Status::Ok();
}

} // namespace engine
