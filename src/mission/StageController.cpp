#include "mission/StageController.h"

namespace bulwark {

void StageController::CacheUIElements() {
    // The stage map's UI elements are cached here once the stage map screen exists.
}

} // namespace bulwark
