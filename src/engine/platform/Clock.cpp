#include "engine/platform/Clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace engine {
namespace {

double SteadySeconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

struct ClockState {
    Clock::RealTimeSource Source = SteadySeconds;
    bool Fixed = false;
    int64_t BaseSeconds = 0;   // the set clock, as civil seconds since 1970
    double BaseRealTime = 0.0; // the real time at which it read BaseSeconds
    double LastElapsed = 0.0;  // the largest reading so far, in real seconds after BaseRealTime
};

ClockState& ClockSetting() {
    static ClockState state;
    return state;
}

// Real seconds since the clock was set. A source that restarts or runs backwards (an engine
// reset) rebases the clock at its current reading, so the game's date never moves back.
double Elapsed(ClockState& state) {
    const double now = state.Source();
    const double elapsed = now - state.BaseRealTime;
    if (!std::isfinite(elapsed)) {
        return state.LastElapsed;
    }
    if (elapsed < state.LastElapsed) {
        state.BaseRealTime = now - state.LastElapsed;
        return state.LastElapsed;
    }
    state.LastElapsed = elapsed;
    return elapsed;
}

int64_t FixedSeconds(ClockState& state) {
    return state.BaseSeconds + static_cast<int64_t>(std::floor(Elapsed(state)));
}

} // namespace

LocalDateTime Clock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return LocalDateTime::FromSecondsSinceEpoch(static_cast<int64_t>(now));
    }
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

LocalDateTime Clock::Now() {
    ClockState& state = ClockSetting();
    return state.Fixed ? LocalDateTime::FromSecondsSinceEpoch(FixedSeconds(state)) : SystemNow();
}

Status Clock::Set(std::string_view iso8601) {
    std::string error;
    const std::optional<LocalDateTime> value = LocalDateTime::Parse(iso8601, &error);
    if (!value) {
        return Status::Fail(fmt::format("bad clock value \"{}\": {}", iso8601, error));
    }
    return Set(*value);
}

Status Clock::Set(const LocalDateTime& value) {
    if (!value.IsValid()) {
        return Status::Fail(fmt::format("bad clock value {}: not a real date and time", value.ToString()));
    }
    ClockState& state = ClockSetting();
    state.Fixed = true;
    state.BaseSeconds = value.SecondsSinceEpoch();
    state.BaseRealTime = state.Source();
    state.LastElapsed = 0.0;
    return Status::Ok();
}

bool Clock::IsSet() noexcept { return ClockSetting().Fixed; }

void Clock::UseSystemTime() noexcept { ClockSetting().Fixed = false; }

void Clock::SetRealTimeSource(RealTimeSource source) {
    ClockState& state = ClockSetting();
    const double elapsed = state.Fixed ? Elapsed(state) : 0.0;
    state.Source = source ? std::move(source) : RealTimeSource(SteadySeconds);
    if (state.Fixed) {
        // Carry the reading over, fraction of a second included.
        state.BaseRealTime = state.Source() - elapsed;
        state.LastElapsed = elapsed;
    }
}

} // namespace engine
