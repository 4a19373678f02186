#include "combat/InputManager.h"

namespace bulwark {

void InputManager::AssignJoystick() {
    // The on-screen joystick is assigned here once the player's input exists.
}

} // namespace bulwark
