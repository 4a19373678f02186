#pragma once

#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Status.h"

#include <functional>
#include <string_view>

namespace engine {

/// The local date and time the game sees. By default the system's local time; once `Set`, a fixed
/// start that advances with the registered real-time source (so `--clock` plus a fixed frame time
/// gives the same dates on every run). Main thread only.
class Clock {
public:
    /// Seconds of real (unscaled) time; only differences matter. The engine registers its own.
    using RealTimeSource = std::function<double()>;

    /// The current local date and time.
    [[nodiscard]] static LocalDateTime Now();
    /// The system's local date and time, whatever `Set` fixed (for naming files). Any thread.
    [[nodiscard]] static LocalDateTime SystemNow();

    /// Fixes the clock at "YYYY-MM-DDTHH:MM:SS" from now on (then advancing with real time).
    /// Bad text or an impossible date leaves the clock as it was and returns why (for `--clock`).
    static Status Set(std::string_view iso8601);
    /// Fixes the clock at `value` (must be valid) from now on.
    static Status Set(const LocalDateTime& value);
    /// True once `Set` succeeded and `UseSystemTime` was not called since.
    [[nodiscard]] static bool IsSet() noexcept;
    /// Back to the system's local time.
    static void UseSystemTime() noexcept;

    /// Real time that advances a set clock. nullptr restores the default (a steady system clock).
    /// A set clock keeps its current reading across the change.
    static void SetRealTimeSource(RealTimeSource source);
};

} // namespace engine
