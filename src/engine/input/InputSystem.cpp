/*
 * Runs each frame's input in order: queued events first, because the joysticks read the resulting
 * touches.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"

namespace engine {

InputSystem::InputSystem() { Input::Reset(); }

InputSystem::~InputSystem() { Input::Reset(); }

void InputSystem::OnInput() {
    Input::Update();
    Joystick::UpdateAll();
}

} // namespace engine
