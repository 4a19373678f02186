#include "mission/CameraTransitionController.h"

namespace bulwark {

void CameraTransitionController::Initialize() {
    // The menu, cinematic and play cameras are set up here once they exist.
}

} // namespace bulwark
