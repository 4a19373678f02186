#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Camera hand-overs between menu, cinematics and play. A registry entry for now; the subsystem that owns it builds the rest.
class CameraTransitionController final : public engine::Component {
public:
    /// Puts the cameras in their start-up state once the start-up has finished.
    void Initialize();
};

} // namespace bulwark
