#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace bulwark {

/// The spawn and target points of a bonus stage (designer data). The bonus game mode moves the
/// target points to the positions it stores.
class SpawnTargetController final : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> spawnPoints;
    std::vector<engine::Handle<engine::SceneObject>> targetPoints;

    [[nodiscard]] const std::vector<engine::Handle<engine::SceneObject>>& TargetPoints() const noexcept {
        return targetPoints;
    }
    [[nodiscard]] const std::vector<engine::Handle<engine::SceneObject>>& SpawnPoints() const noexcept {
        return spawnPoints;
    }
};

} // namespace bulwark
