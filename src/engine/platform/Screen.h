#pragma once

#include "engine/platform/Status.h"

#include <string_view>

namespace engine {

/// The size of the game's screen in pixels and the cursor lock wish. The window (or `--size` in
/// headless runs) sets the size; the window applies the cursor lock. Main thread only.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    /// Largest accepted side, in pixels.
    static constexpr int MAX_SIDE = 16384;

    [[nodiscard]] static int Width() noexcept;
    [[nodiscard]] static int Height() noexcept;
    /// Width / height.
    [[nodiscard]] static float Aspect() noexcept;

    /// Sets the size; each side in [1, MAX_SIDE], otherwise unchanged and an error.
    static Status SetSize(int width, int height);
    /// Sets the size from "WxH" (`--size 1280x720`); bad text leaves it unchanged.
    static Status SetSize(std::string_view text);

    /// Whether the cursor should be hidden and held in the window.
    [[nodiscard]] static bool CursorLocked() noexcept;
    static void SetCursorLocked(bool locked) noexcept;

    /// Back to the default size, cursor free (tests).
    static void Reset() noexcept;
};

} // namespace engine
