/*
 * Keeps the tree of scene objects, in which a node is owned by one list: its parent's children or,
 * for a root, its scene's roots. Reparenting moves the owning pointer between lists and restores
 * the world pose on request. Each node caches whether it is active in the hierarchy; a change of
 * its own flag or its parent recomputes that value, and the Engine is called only when the result
 * differs.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene)
    : m_Name(std::move(name)), m_Scene(&scene), m_Transform(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, each told that handles to it are gone.
    m_Children.clear();
    // Tokens of all components expire before the first one is destroyed, so a component destructor
    // that follows a Handle to a sibling gets nullptr.
    for (auto& component : m_Components) {
        component->EndLifetime();
    }
    m_Components.clear();
    EndLifetime();
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    // Where asserts are compiled out the clamp still holds the range: 40 is stored as 31.
    m_Layer = std::clamp(layer, 0, 31);
    // Services that mirror the object (physics filters by layer) notice it as a change.
    m_Transform.MarkChanged();
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    // A root has nothing above it, so it counts as having an active parent.
    UpdateActiveInHierarchy(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool nowActive = parentActive && m_ActiveSelf;
    // Toggling an object below an inactive parent changes its own flag but ends here, without a
    // call to the Engine.
    if (nowActive == m_ActiveInHierarchy) {
        return;
    }
    // Stored before the Engine is called, so code reached from there reads the new state.
    m_ActiveInHierarchy = nowActive;
    Engine& engine = Engine::Get();
    if (nowActive) {
        engine.ActivateHierarchy(*this);
    } else {
        engine.DeactivateHierarchy(*this);
    }
}

bool SceneObject::IsSelfOrDescendant(const SceneObject& other) const noexcept {
    // Climbs from `other` towards its root, so the cost follows depth, not the size of this
    // subtree.
    for (const SceneObject* object = &other; object; object = object->m_Parent) {
        if (object == this) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    // The list is chosen by m_Parent, so this must run before m_Parent changes. The caller then
    // holds the sole owner; dropping it destroys the object.
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const std::unique_ptr<SceneObject>& sibling) { return sibling.get() == this; });
    assert(it != siblings.end());
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) {
        return;
    }
    if (parent && IsSelfOrDescendant(*parent)) {
        Log::Error("SetParent refused: \"{}\" cannot become a child of its own descendant \"{}\"", m_Name,
                   parent->Name());
        return;
    }
    // World values are derived from the parent chain, so they must be read before the relinking
    // below. World scale is not kept.
    const Vec3 worldPosition = m_Transform.Position();
    const Quat worldRotation = m_Transform.Rotation();
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    m_Parent = parent;
    m_Transform.MarkChanged();
    if (parent) {
        m_Scene = parent->m_Scene;
        parent->m_Children.push_back(std::move(self));
    } else {
        m_Scene->m_Roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        m_Transform.SetPosition(worldPosition);
        m_Transform.SetRotation(worldRotation);
    }
    UpdateActiveInHierarchy(parent ? parent->m_ActiveInHierarchy : true);
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name), *m_Scene);
    child->m_Parent = this;
    // Copied directly because a new child has no components yet that would need activating.
    child->m_ActiveInHierarchy = m_ActiveInHierarchy;
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // For "A/B" the first pass takes "A" and leaves "B"; the second finds no slash, takes the rest
    // and empties the path. An empty path returns this object. Only the first child matching a
    // segment is followed, with no backtracking to a namesake.
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (child->m_Name == segment && !child->m_PendingDestroy) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = m_Name;
    for (const SceneObject* parent = m_Parent; parent; parent = parent->m_Parent) {
        path.insert(0, parent->m_Name + "/");
    }
    return path;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    component->m_Owner = this;
    m_Components.push_back(std::move(component));
    // Called last, when the component already has its owner and its place in the list.
    Engine::Get().OnComponentAttached(*m_Components.back());
}

} // namespace engine
