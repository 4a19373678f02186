#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

#include <functional>
#include <span>
#include <string_view>

union SDL_Event;

namespace engine {

/// This frame's touches, keys and mouse, read anywhere on the main thread. Events (from SDL or
/// injected by input scripts and tests) queue up and are applied at the start of the next frame by
/// the InputSystem. Each frame shows at most one transition per key, mouse button and finger: a key
/// pressed and released between two frames is down in one frame and up in the next, so no press
/// is lost. Positions are pixels with (0, 0) at the bottom-left.
class Input {
public:
    /// The mouse's left button is this finger, while the cursor is not locked.
    static constexpr int MOUSE_FINGER_ID = 0;
    /// Fingers tracked at once; further fingers are ignored until one lifts.
    static constexpr int MAX_TOUCHES = 16;
    /// Queued events beyond this are dropped (with one warning) until the next frame.
    static constexpr int MAX_QUEUED_EVENTS = 4096;

    // This frame's state.

    /// Current touches in the order they began.
    [[nodiscard]] static std::span<const Touch> Touches() noexcept;
    [[nodiscard]] static int TouchCount() noexcept;
    /// The touch at `index` in [0, TouchCount()).
    [[nodiscard]] static const Touch& GetTouch(int index);
    /// The touch of that finger this frame, or nullptr.
    [[nodiscard]] static const Touch* FindTouch(int fingerId) noexcept;

    /// The key is held this frame.
    [[nodiscard]] static bool GetKey(KeyCode key) noexcept;
    /// The key went down this frame.
    [[nodiscard]] static bool GetKeyDown(KeyCode key) noexcept;
    /// The key went up this frame.
    [[nodiscard]] static bool GetKeyUp(KeyCode key) noexcept;
    /// -1, 0 or 1 from the keyboard: "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W,
    /// down/up arrows); 0 for other names.
    [[nodiscard]] static float GetAxisRaw(std::string_view axis) noexcept;

    /// Mouse buttons: 0 left, 1 right, 2 middle; other numbers are never held.
    [[nodiscard]] static bool GetMouseButton(int button) noexcept;
    [[nodiscard]] static bool GetMouseButtonDown(int button) noexcept;
    [[nodiscard]] static bool GetMouseButtonUp(int button) noexcept;
    /// The pointer's position in pixels.
    [[nodiscard]] static Vec2 MousePosition() noexcept;
    /// Pixels the mouse moved this frame, y up; keeps counting while the cursor is locked.
    [[nodiscard]] static Vec2 MouseDelta() noexcept;
    /// Wheel steps this frame: y > 0 turned away from the user, x > 0 tilted right.
    [[nodiscard]] static Vec2 MouseScrollDelta() noexcept;

    /// Installed by the UI toolkit: whether a screen point (pixels) is over an element that takes
    /// pointer hits. nullptr removes it.
    static void SetPointerOverUIQuery(std::function<bool(Vec2)> query);
    /// Whether that finger is over the UI this frame; false for an absent finger or with no query.
    /// Finger 0 without a touch asks about the mouse pointer once the mouse has been seen.
    [[nodiscard]] static bool IsPointerOverUI(int fingerId);

    // Event sources. Coordinates must be finite; others are dropped.

    /// A finger event: Began, Moved (Stationary is accepted as "no change"), Ended or Canceled.
    static void InjectTouch(int fingerId, TouchPhase phase, float x, float y);
    static void InjectKey(KeyCode key, bool down);
    /// A mouse button at the current pointer position; the left button drives finger 0.
    static void InjectMouseButton(int button, bool down);
    /// Moves the pointer to (x, y); the difference counts as mouse motion.
    static void InjectMousePosition(float x, float y);
    /// Moves the pointer by (dx, dy), y up (pointer-locked look).
    static void InjectMouseMotion(float dx, float dy);
    /// Turns the wheel by (dx, dy) steps, signs as MouseScrollDelta.
    static void InjectMouseScroll(float dx, float dy);
    /// Releases every key, button and finger (the window lost focus).
    static void ReleaseAll();
    /// Queues what an SDL event means for input; connect it to the window's event listeners.
    /// Uses the screen size to turn SDL's top-left coordinates into ours.
    static void HandleSdlEvent(const SDL_Event& event);

    /// Applies the queued events: this frame's state. The InputSystem calls it in OnInput.
    static void Update();
    /// Forgets every state and queued event (a new engine, tests); keeps the pointer-over-UI query.
    static void Reset();
};

} // namespace engine
