#include "engine/platform/RandomStream.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint64_t PCG_MULTIPLIER = 6364136223846793005ULL;
// The sequence every seeded stream uses unless it asks for another.
constexpr uint64_t DEFAULT_SEQUENCE = 0xda3e39cb94b95bdbULL;
// 2^24 - 1: a float holds every integer up to 2^24 exactly, so 24 random bits map onto
// evenly spaced floats with both 0 and 1 reachable.
constexpr float UNIT_STEPS = 16777215.0f;

} // namespace

RandomStream::RandomStream(uint64_t seed) noexcept { Seed(seed, DEFAULT_SEQUENCE); }

RandomStream::RandomStream(uint64_t seed, uint64_t sequence) noexcept { Seed(seed, sequence); }

void RandomStream::SetSeed(uint64_t seed) noexcept { Seed(seed, DEFAULT_SEQUENCE); }

void RandomStream::Seed(uint64_t seed, uint64_t sequence) noexcept {
    m_State = 0;
    m_Increment = (sequence << 1u) | 1u;
    (void)NextUInt();
    m_State += seed;
    (void)NextUInt();
}

uint32_t RandomStream::NextUInt() noexcept {
    const uint64_t old = m_State;
    m_State = old * PCG_MULTIPLIER + m_Increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

uint32_t RandomStream::NextBelow(uint32_t bound) noexcept {
    if (bound == 0) {
        return 0;
    }
    // Reject the low values that would make some results more likely than others.
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t value = NextUInt();
        if (value >= threshold) {
            return value % bound;
        }
    }
}

int RandomStream::Range(int min, int max) noexcept {
    if (max <= min) {
        return min;
    }
    // The width fits in 32 unsigned bits even for [INT_MIN, INT_MAX).
    const auto width = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + NextBelow(width));
}

float RandomStream::Value() noexcept {
    return static_cast<float>(NextUInt() >> 8u) / UNIT_STEPS;
}

float RandomStream::Range(float min, float max) noexcept {
    const float t = Value();
    if (t >= 1.0f) {
        return max;
    }
    // Interpolate in double so wide ranges neither overflow nor round past the bounds.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    const auto result = static_cast<float>(value);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

} // namespace engine
