#pragma once

#include <cstdint>

namespace engine {

/// A stream of pseudo-random numbers (PCG32, XSH-RR) with its own range mapping, so a seed gives
/// the same sequence on every compiler and library version. A plain value: copying it forks the
/// stream. Not thread-safe; each user owns its stream.
class RandomStream {
public:
    /// The seed of a stream nobody seeded.
    static constexpr uint64_t DEFAULT_SEED = 0x853c49e6748fea9bULL;

    explicit RandomStream(uint64_t seed = DEFAULT_SEED) noexcept;
    /// A stream on one of 2^63 independent sequences (`sequence` selects it).
    RandomStream(uint64_t seed, uint64_t sequence) noexcept;

    /// Restarts the stream: the same seed gives the same sequence again.
    void SetSeed(uint64_t seed) noexcept;

    /// The next raw 32-bit value; every other draw is built on it.
    [[nodiscard]] uint32_t NextUInt() noexcept;
    /// A uniform integer in [0, bound); 0 when bound is 0. Unbiased.
    [[nodiscard]] uint32_t NextBelow(uint32_t bound) noexcept;

    /// A uniform integer in [min, max): the upper bound is never returned; `min` when max <= min.
    [[nodiscard]] int Range(int min, int max) noexcept;
    /// A uniform float in [min, max], both bounds reachable; the bounds may come in either order.
    [[nodiscard]] float Range(float min, float max) noexcept;
    /// A uniform float in [0, 1], both bounds reachable.
    [[nodiscard]] float Value() noexcept;

private:
    void Seed(uint64_t seed, uint64_t sequence) noexcept;

    uint64_t m_State = 0;
    uint64_t m_Increment = 0;
};

} // namespace engine
