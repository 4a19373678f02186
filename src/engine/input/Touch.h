#pragma once

#include "engine/math/Math.h"

namespace engine {

/// Where a finger is in its life. Each frame shows one phase: Began in the frame it came down,
/// Moved or Stationary while it stays, Ended or Canceled in its last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen (the mouse's left button acts as finger 0).
struct Touch {
    int fingerId = -1;
    /// Pixels, (0, 0) at the bottom-left of the screen.
    Vec2 position{0.0f, 0.0f};
    /// Pixels moved since the previous frame (0 in the frame it began).
    Vec2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
