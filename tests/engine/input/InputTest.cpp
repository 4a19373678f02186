/*
 * Injects touches, keys, mouse input and raw SDL events, steps the engine, and checks what the
 * static Input queries report for that frame. Injected input waits until the next Step. Moves of
 * one finger are merged within a frame, while presses and releases of the same key or finger are
 * spread over several frames so that none is missed. The mouse's left button also appears as a
 * touch, and SDL input must arrive with the same ids and bottom-left pixel coordinates as injected
 * input.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Owns the input system and the engine that drives it. The UI query and the screen size are static
// and would carry over into the next test, so the destructor resets both. The system is declared
// first and so outlives the engine.
class InputTest : public ::testing::Test {
protected:
    InputTest() { engine.AddSystem(input); }
    ~InputTest() override {
        Input::SetPointerOverUIQuery(nullptr);
        Screen::Reset();
    }

    void Frame() { engine.Step(1.0f / 60.0f); }
    static const Touch& Only() {
        // This is an EXPECT because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(Input::TouchCount(), 1);
        return Input::GetTouch(0);
    }

    InputSystem input;
    Engine engine;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
    Input::InjectTouch(3, TouchPhase::Began, 10.0f, 20.0f);
    Frame();
    EXPECT_EQ(Only().fingerId, 3);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, Vec2(10.0f, 20.0f));
    EXPECT_EQ(Only().deltaPosition, Vec2(0.0f));

    // A frame with no event for a finger that is down turns its phase to Stationary.
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);

    // The delta runs from last frame's position to the newest one, (15, 22) - (10, 20) = (5, 2),
    // and not from the move before it.
    Input::InjectTouch(3, TouchPhase::Moved, 12.0f, 25.0f);
    Input::InjectTouch(3, TouchPhase::Moved, 15.0f, 22.0f);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().position, Vec2(15.0f, 22.0f));
    EXPECT_EQ(Only().deltaPosition, Vec2(5.0f, 2.0f)) << "moves within a frame add up";

    Input::InjectTouch(3, TouchPhase::Ended, 15.0f, 22.0f);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().deltaPosition, Vec2(0.0f));
    // An ended touch is reported for exactly one frame and is then gone.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsBothPhases) {
    Input::InjectTouch(1, TouchPhase::Began, 5.0f, 5.0f);
    Input::InjectTouch(1, TouchPhase::Ended, 5.0f, 5.0f);
    // Three changes of phase wait for one finger, and each frame takes one of them: the tap's
    // begin, its end, then the new begin with its own position.
    Input::InjectTouch(1, TouchPhase::Began, 7.0f, 7.0f); // the same finger again
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, Vec2(7.0f, 7.0f));
}

TEST_F(InputTest, TouchesKeepTheOrderTheyBeganIn) {
    Input::InjectTouch(5, TouchPhase::Began, 1.0f, 1.0f);
    Input::InjectTouch(2, TouchPhase::Began, 2.0f, 2.0f);
    Frame();
    // The canceled finger keeps its place at index 0 for this frame and leaves in the next, when
    // finger 2 moves up to index 0. An index is therefore good for one frame only; fingerId is
    // what identifies a touch.
    Input::InjectTouch(5, TouchPhase::Canceled, 1.0f, 1.0f);
    Input::InjectTouch(9, TouchPhase::Moved, 3.0f, 3.0f); // a move with no begin begins the finger
    Frame();
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::FindTouch(5), nullptr);
}

TEST_F(InputTest, KeyIsDownOnlyInItsFrameAndNoPressIsLost) {
    Input::InjectKey(KeyCode::K, true);
    Input::InjectKey(KeyCode::K, true); // a repeat changes nothing
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    Input::InjectKey(KeyCode::K, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::K));

    // Down, up, down between two frames: one transition per frame, in order.
    Input::InjectKey(KeyCode::T, true);
    Input::InjectKey(KeyCode::T, false);
    Input::InjectKey(KeyCode::T, true);
    // One row per frame. On the release frame the key no longer counts as held, and the fourth
    // frame has no transition left, so only "held" remains.
    const struct {
        bool down, held, up;
    } expected[] = {{true, true, false}, {false, false, true}, {true, true, false}, {false, true, false}};
    for (const auto& e : expected) {
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::T), e.down);
        EXPECT_EQ(Input::GetKey(KeyCode::T), e.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::T), e.up);
    }
}

TEST_F(InputTest, LeftMouseButtonIsFingerZero) {
    Input::InjectMousePosition(100.0f, 50.0f);
    Input::InjectMouseButton(0, true);
    // Button 1 is pressed in the same frame, yet the touch count stays at one.
    Input::InjectMouseButton(1, true); // other buttons are no finger
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Only().fingerId, Input::MOUSE_FINGER_ID);
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, Vec2(100.0f, 50.0f));

    // Motion is relative and is added to the known position: (100, 50) + (5, -3) = (105, 47). The
    // same step shows both as the mouse delta and as the touch's delta.
    Input::InjectMouseMotion(5.0f, -3.0f);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MouseDelta(), Vec2(5.0f, -3.0f));
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().deltaPosition, Vec2(5.0f, -3.0f));
    EXPECT_EQ(Only().position, Vec2(105.0f, 47.0f));

    Frame();
    EXPECT_EQ(Input::MouseDelta(), Vec2(0.0f));
    Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::InjectMouseMotion(1.0f, 1.0f); // moving with the button up is no touch
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MouseDelta(), Vec2(1.0f, 1.0f));
}

TEST_F(InputTest, WheelStepsAddUpForOneFrame) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 2;
    Input::HandleSdlEvent(event);
    // A flipped event has both axes negated, so x = 1, y = -1 counts as (-1, 1). Together with the
    // first event and the injected half step that gives x = -1 and y = 2 + 1 + 0.5 = 3.5.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // the same turn, reported with flipped signs
    event.wheel.x = 1;
    event.wheel.y = -1;
    Input::HandleSdlEvent(event);
    Input::InjectMouseScroll(0.0f, 0.5f);
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(-1.0f, 3.5f));
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(0.0f)) << "gone the next frame";
}

TEST_F(InputTest, APhonesBackKeyReadsAsEscape) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    // Only the key symbol is filled in, so the translation has to work from the symbol and not
    // from the scancode.
    event.key.keysym.sym = SDLK_AC_BACK;
    Input::HandleSdlEvent(event);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, SdlEventsBecomeKeysFingersAndBottomLeftPixels) {
    // The size is fixed first because the expected positions below depend on it.
    ASSERT_TRUE(Screen::SetSize(1280, 720).IsOk());
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_k;
    Input::HandleSdlEvent(event);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 20;
    Input::HandleSdlEvent(event);
    event = {};
    event.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any large number. They are mapped to small ids from 1 upwards, as 0
    // belongs to the mouse.
    event.tfinger.fingerId = 987654321;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    Input::HandleSdlEvent(event);
    // The event is used again with only the id changed, so a second finger lands on the same spot
    // and gets id 2.
    event.tfinger.fingerId = 42;
    Input::HandleSdlEvent(event);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN; // SDL's mouse copy of a finger is not a second touch
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_RIGHT;
    Input::HandleSdlEvent(event);
    Frame();

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_FALSE(Input::GetMouseButton(1));
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL counts y from the top and Input from the bottom: 720 - 20 = 700.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100.0f, 700.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // SDL gives finger positions as fractions of the window: 0.5 * 1280 = 640 and (1 - 0.25) * 720
    // = 540.
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(640.0f, 540.0f));
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);

    event = {};
    event.type = SDL_FINGERUP;
    event.tfinger.fingerId = 987654321;
    Input::HandleSdlEvent(event);
    Frame();
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
    // This frame removes the ended touch and frees id 1. The other finger still holds id 2, so the
    // next new finger gets 1.
    Frame();
    event.type = SDL_FINGERDOWN; // a new finger takes the lowest free id
    event.tfinger.fingerId = 7;
    Input::HandleSdlEvent(event);
    Frame();
    ASSERT_NE(Input::FindTouch(1), nullptr);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);

    // Losing focus lets go of everything, so nothing sticks.
    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(event);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Either closing phase is accepted, since what matters is that no touch stays down.
    for (const Touch& touch : Input::Touches()) {
        EXPECT_TRUE(touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) << touch.fingerId;
    }
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PointerOverUIAsksTheInstalledQueryPerFinger) {
    Input::InjectTouch(1, TouchPhase::Began, 50.0f, 10.0f);
    Input::InjectTouch(2, TouchPhase::Began, 500.0f, 10.0f);
    Frame();
    EXPECT_FALSE(Input::IsPointerOverUI(1)) << "no UI installed";
    // The query decides by position alone: finger 1 at x = 50 is inside, finger 2 at x = 500 is
    // not.
    Input::SetPointerOverUIQuery([](Vec2 point) { return point.x < 100.0f; });
    EXPECT_TRUE(Input::IsPointerOverUI(1));
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    EXPECT_FALSE(Input::IsPointerOverUI(7)) << "absent finger";
    EXPECT_FALSE(Input::IsPointerOverUI(0)) << "the mouse was never seen";
    // A position is enough to make the mouse known to the query; no button has to be pressed.
    Input::InjectMousePosition(20.0f, 20.0f);
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI(0)) << "the hovering mouse is finger 0";
}

TEST_F(InputTest, KeyboardAxesAndKeyNames) {
    // D alone gives +1 on the horizontal axis. UpArrow and S pull the vertical one in opposite
    // directions and cancel to 0, and an unknown axis name also reads 0.
    Input::InjectKey(KeyCode::D, true);
    Input::InjectKey(KeyCode::UpArrow, true);
    Input::InjectKey(KeyCode::S, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.0f);

    // A single letter matches in either case, but longer names must match exactly, so "escape" is
    // refused. A digit stands for its Alpha key, and "None" is not accepted as a key name.
    const struct {
        const char* name;
        std::optional<KeyCode> key;
    } names[] = {{"K", KeyCode::K}, {"k", KeyCode::K}, {"7", KeyCode::Alpha7}, {"Escape", KeyCode::Escape},
                 {"F12", KeyCode::F12}, {"LeftShift", KeyCode::LeftShift}, {"", std::nullopt},
                 {"None", std::nullopt}, {"KK", std::nullopt}, {"escape", std::nullopt}};
    for (const auto& n : names) {
        EXPECT_EQ(KeyCodeFromName(n.name), n.key) << n.name;
        // For valid keys the name must also survive the round trip from key to name and back.
        if (n.key) {
            EXPECT_EQ(KeyCodeFromName(KeyCodeName(*n.key)), n.key);
        }
    }
}

TEST_F(InputTest, BadInjectionsAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each of these five calls has one bad value: a NaN coordinate, a negative finger id, an
    // infinite motion, a button number out of range, and the Count enumerator used as a key. None
    // may leave a trace in the frame.
    Input::InjectTouch(1, TouchPhase::Began, nan, 0.0f);
    Input::InjectTouch(-1, TouchPhase::Began, 0.0f, 0.0f);
    Input::InjectMouseMotion(std::numeric_limits<float>::infinity(), 0.0f);
    Input::InjectMouseButton(9, true);
    Input::InjectKey(KeyCode::Count, true);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MouseDelta(), Vec2(0.0f));
    EXPECT_FALSE(Input::GetMouseButton(9));
    // Four more fingers than the limit are put down, and the extra ones are dropped. Ids start at
    // 1 to stay clear of the mouse's finger 0.
    for (int i = 0; i < Input::MAX_TOUCHES + 4; ++i) {
        Input::InjectTouch(i + 1, TouchPhase::Began, 0.0f, 0.0f);
    }
    Frame();
    EXPECT_EQ(Input::TouchCount(), Input::MAX_TOUCHES);
}

} // namespace
} // namespace engine
