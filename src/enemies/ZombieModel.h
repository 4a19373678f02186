#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace bulwark {

/// One visual model of an enemy: the meshes it hangs on the shared skeleton. Activating the model's
/// object shows them and deactivating it hides them, so a zombie wears exactly one model while all
/// share the bones, colliders and animation. The meshes are made the first time the model is shown.
class ZombieModel final : public engine::Component {
public:
    /// Hangs the model's meshes on the skeleton below `root` and returns them.
    using Builder = std::function<std::vector<engine::Handle<engine::SceneObject>>(engine::SceneObject& root)>;

    ZombieModel(engine::Handle<engine::SceneObject> root, Builder builder)
        : m_Root(std::move(root)), m_Builder(std::move(builder)) {}

    [[nodiscard]] bool IsBuilt() const noexcept { return m_Built; }
    [[nodiscard]] const std::vector<engine::Handle<engine::SceneObject>>& Parts() const noexcept { return m_Parts; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(bool shown);

    engine::Handle<engine::SceneObject> m_Root;
    Builder m_Builder;
    std::vector<engine::Handle<engine::SceneObject>> m_Parts;
    bool m_Built = false;
};

} // namespace bulwark
