#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Joystick;
}

namespace bulwark {

/// The player's look and walk input during play: drag-to-look on the free screen area (touches,
/// or the mouse as finger 0), the locked mouse's motion on a desktop, and the HUD joystick's
/// movement. Nothing happens before a joystick is assigned. Registered in the manager registry.
class InputManager final : public engine::Component {
public:
    /// Finds the on-screen joystick of the HUD (called at start-up); without one the drag stays off.
    void AssignJoystick();
    /// Uses `joystick` (tests, builders).
    void SetJoystick(engine::Joystick* joystick);

    /// The joystick's input, each axis snapped where its snapping is on.
    [[nodiscard]] engine::Vec2 MovementInput() const;
    /// Drag pixels since the previous frame while a drag runs (plus the locked mouse's motion), else 0.
    [[nodiscard]] float HorizontalRotationInput() const;
    [[nodiscard]] float VerticalRotationInput() const;
    [[nodiscard]] bool IsCameraRotating() const noexcept { return m_CameraRotating; }
    [[nodiscard]] int LastTouchId() const noexcept { return m_LastTouchId; }

    /// One drag step with the chosen touch (`fingerId` −1: none).
    void DragStep(engine::Vec2 position, int fingerId);

protected:
    void OnFrame() override;

private:
    engine::Handle<engine::Joystick> m_Joystick;
    bool m_JoystickAssigned = false;
    int m_LastTouchId = -1;
    engine::Vec2 m_LastTouchPosition{0.0f};
    bool m_CameraRotating = false;
    engine::Vec2 m_InitialMousePosition{0.0f};
    engine::Vec2 m_MoveDifference{0.0f};
    engine::Vec2 m_MouseLook{0.0f};
};

} // namespace bulwark
