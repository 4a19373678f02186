#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace bulwark {

/// A boss entrance cinematic; the boss game mode runs `Initialize` on the boss it created.
class CustomAnimation : public engine::Component {
public:
    /// The entrance, filmed with its own camera, from the boss's start to its place.
    virtual engine::Routine Initialize(engine::SceneObject& bossObject) = 0;
    /// The entrance is running (from its first fade to its last).
    [[nodiscard]] virtual bool IsRunning() const noexcept = 0;
};

} // namespace bulwark
