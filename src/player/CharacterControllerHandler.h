#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class CharacterController;
}

namespace bulwark {

/// Development aid: walks the controller with the keyboard axes, without frame-time scaling.
class CharacterControllerHandler final : public engine::Component {
public:
    engine::Handle<engine::CharacterController> charController;
    float moveSpeed = 0.1f;

protected:
    void OnFrame() override;
};

} // namespace bulwark
