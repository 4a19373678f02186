#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Touch and joystick input of the player. A registry entry for now; the subsystem that owns it builds the rest.
class InputManager final : public engine::Component {
public:
    /// Hands the on-screen joystick to the player's movement.
    void AssignJoystick();
};

} // namespace bulwark
