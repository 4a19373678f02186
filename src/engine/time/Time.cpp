/*
 * Advances the game and real clocks once per BeginFrame and restores their starting values on
 * Reset.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

float Time::FixedDeltaTime() noexcept { return Engine::FIXED_DELTA_TIME; }

void Time::Reset() noexcept {
    s_DeltaTime = 0.0f;
    s_UnscaledDeltaTime = 0.0f;
    s_GameTime = 0.0;
    s_RealTime = 0.0;
    s_TimeScale = 1.0f;
    s_FrameCount = 0;
    s_TargetFrameRate = 60;
}

void Time::BeginFrame(float dt) noexcept {
    // A negative step counts as zero, so real time cannot run backwards.
    const float realDelta = std::max(dt, 0.0f);
    ++s_FrameCount;
    s_UnscaledDeltaTime = realDelta;
    s_RealTime += realDelta;
    // Only game time is capped on a long frame.
    s_DeltaTime = std::min(realDelta, Engine::MAXIMUM_DELTA_TIME) * s_TimeScale;
    s_GameTime += s_DeltaTime;
}

} // namespace engine
