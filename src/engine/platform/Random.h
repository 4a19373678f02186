#pragma once

#include "engine/platform/RandomStream.h"

#include <cstdint>

namespace engine {

/// The game's shared random numbers: one `RandomStream` seeded from `--seed`. Main thread only.
/// Code that needs draws independent of everyone else's owns a `RandomStream` instead.
class Random {
public:
    /// Restarts the shared stream; the same seed gives the same draws.
    static void SetSeed(uint64_t seed) noexcept;

    /// A uniform integer in [min, max): the upper bound is never returned; `min` when max <= min.
    [[nodiscard]] static int Range(int min, int max) noexcept;
    /// A uniform float in [min, max], both bounds reachable.
    [[nodiscard]] static float Range(float min, float max) noexcept;
    /// A uniform float in [0, 1], both bounds reachable.
    [[nodiscard]] static float Value() noexcept;

    /// The shared stream itself (for code that takes a stream as a parameter).
    [[nodiscard]] static RandomStream& Shared() noexcept;
};

} // namespace engine
