/*
 * Gathers look and walk input for other code to poll. OnFrame picks one finger for the drag and
 * hands it to DragStep, which turns positions into per-frame differences. The rotation getters add
 * the locked mouse's motion to these, while the walk input is read straight from the joystick when
 * asked.
 */
#include "player/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/platform/Screen.h"

namespace bulwark {

void InputManager::AssignJoystick() {
    if (engine::Engine* running = engine::Engine::Current()) {
        SetJoystick(running->FindObjectOfType<engine::Joystick>(true));
    }
}

void InputManager::SetJoystick(engine::Joystick* joystick) {
    m_Joystick = joystick;
    m_JoystickAssigned = true;
}

engine::Vec2 InputManager::MovementInput() const {
    const engine::Joystick* joystick = m_Joystick.Get();
    return joystick != nullptr ? joystick->Direction() : engine::Vec2(0.0f);
}

float InputManager::HorizontalRotationInput() const {
    return (m_CameraRotating ? m_MoveDifference.x : 0.0f) + m_MouseLook.x;
}

float InputManager::VerticalRotationInput() const {
    return (m_CameraRotating ? m_MoveDifference.y : 0.0f) + m_MouseLook.y;
}

void InputManager::DragStep(engine::Vec2 position, int fingerId) {
    // No finger ends the drag and zeroes the difference, so the view does not keep turning with
    // the last step.
    if (fingerId == -1) {
        m_CameraRotating = false;
        m_LastTouchId = -1;
        m_MoveDifference = engine::Vec2(0.0f);
        return;
    }
    if (!m_CameraRotating) {
        m_InitialMousePosition = position;
        m_LastTouchId = fingerId;
        m_MoveDifference = engine::Vec2(0.0f);
        m_CameraRotating = true;
    } else if (fingerId == m_LastTouchId) {
        // m_InitialMousePosition moves along with the finger, so it holds the previous position:
        // finger 0 at (100, 50), then at (110, 45), gives (10, -5).
        m_MoveDifference = position - m_InitialMousePosition;
        m_InitialMousePosition = position;
    } else {
        // Another finger takes over without a jump.
        m_InitialMousePosition = position;
        m_MoveDifference = engine::Vec2(0.0f);
        m_LastTouchId = fingerId;
    }
    m_LastTouchPosition = position;
}

void InputManager::OnFrame() {
    if (!m_JoystickAssigned) {
        return;
    }
    // With the pointer locked the mouse turns the view directly and is no finger of the drag.
    const bool locked = engine::Screen::CursorLocked();
    m_MouseLook = locked ? engine::Input::MouseDelta() : engine::Vec2(0.0f);
    const engine::Joystick* joystick = m_Joystick.Get();
    const int joystickFinger = joystick != nullptr ? joystick->FingerId() : -1;
    int finger = -1;
    engine::Vec2 position{0.0f};
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // The interface test is repeated in each frame, so a lone finger that slides onto a button
        // ends the drag; when it comes back, a new drag starts there without a jump.
        if (touch.fingerId == joystickFinger || (locked && touch.fingerId == engine::Input::MOUSE_FINGER_ID) ||
            engine::Input::IsPointerOverUI(touch.fingerId)) {
            continue;
        }
        finger = touch.fingerId;
        position = touch.position;
        break;
    }
    DragStep(position, finger);
}

} // namespace bulwark
