#pragma once

#include <cstdint>

namespace engine {

/// The clocks of the frame loop, read anywhere on the main thread. The Engine advances them.
/// Game time is scaled (time scale 0 stands it still); real time is not.
class Time {
public:
    /// Seconds of game time the current frame moved (scaled, at most Engine::MAXIMUM_DELTA_TIME).
    [[nodiscard]] static float DeltaTime() noexcept { return s_DeltaTime; }
    /// Real seconds of the current frame.
    [[nodiscard]] static float UnscaledDeltaTime() noexcept { return s_UnscaledDeltaTime; }
    /// Game seconds since the engine started.
    [[nodiscard]] static double GameTime() noexcept { return s_GameTime; }
    /// Real seconds since the engine started (the sum of the frame times given to Engine::Step).
    [[nodiscard]] static double RealTime() noexcept { return s_RealTime; }
    [[nodiscard]] static float TimeScale() noexcept { return s_TimeScale; }
    /// Sets the game time scale, >= 0 (negative values are treated as 0).
    static void SetTimeScale(float scale) noexcept { s_TimeScale = scale > 0.0f ? scale : 0.0f; }
    /// Frames begun since the engine started; the first frame is 1.
    [[nodiscard]] static std::uint64_t FrameCount() noexcept { return s_FrameCount; }
    [[nodiscard]] static float FixedDeltaTime() noexcept;
    /// Frames per second the windowed loop aims for (60 at start; <= 0 means unlimited).
    [[nodiscard]] static int TargetFrameRate() noexcept { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) noexcept { s_TargetFrameRate = framesPerSecond; }

private:
    friend class Engine;
    static void Reset() noexcept;
    static void BeginFrame(float dt) noexcept;

    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline double s_GameTime = 0.0;
    static inline double s_RealTime = 0.0;
    static inline float s_TimeScale = 1.0f;
    static inline std::uint64_t s_FrameCount = 0;
    static inline int s_TargetFrameRate = 60;
};

} // namespace engine
