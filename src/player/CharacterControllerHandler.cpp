/*
 * Moves the assigned controller each frame by the raw axis input times moveSpeed, with no vertical
 * part, and does nothing while charController is empty.
 */
#include "player/CharacterControllerHandler.h"

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"

namespace bulwark {

void CharacterControllerHandler::OnFrame() {
    if (engine::CharacterController* controller = charController.Get()) {
        controller->Move(engine::Vec3(engine::Input::GetAxisRaw("Horizontal") * moveSpeed, 0.0f,
                                      engine::Input::GetAxisRaw("Vertical") * moveSpeed));
    }
}

} // namespace bulwark
