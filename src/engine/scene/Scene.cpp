/*
 * Roots are held by unique_ptr, so a returned reference survives growth of the list; name lookup
 * skips roots already marked for destruction.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    m_Roots.push_back(std::make_unique<SceneObject>(std::move(name), *this));
    return *m_Roots.back();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_Roots) {
        if (root->Name() == name && !root->IsPendingDestroy()) {
            return root.get();
        }
    }
    return nullptr;
}

} // namespace engine
