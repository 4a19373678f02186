/*
 * Builds a model's meshes on the first enable and from then on only switches the same objects on
 * and off.
 */
#include "enemies/ZombieModel.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

void ZombieModel::OnEnable() {
    if (!m_Built) {
        m_Built = true;
        if (engine::SceneObject* root = m_Root.Get(); root != nullptr && m_Builder) {
            m_Parts = m_Builder(*root);
        }
    }
    Show(true);
}

void ZombieModel::OnDisable() { Show(false); }

void ZombieModel::Show(bool shown) {
    for (const auto& part : m_Parts) {
        // A part that no longer exists gives null and is passed over.
        if (engine::SceneObject* object = part.Get()) {
            object->SetActive(shown);
        }
    }
}

} // namespace bulwark
