#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;

/// A node of the scene graph: name, tag, layer, activation, a Transform, components and children.
/// Objects are owned by their parent (or their Scene when they are a root); destroy them with
/// Engine::Destroy, which takes effect at the end of the frame.
class SceneObject : public Lifetime {
public:
    SceneObject(std::string name, Scene& scene);
    ~SceneObject();

    [[nodiscard]] const std::string& Name() const noexcept { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const noexcept { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return m_Tag == tag; }
    /// Physics and rendering layer, 0..31.
    [[nodiscard]] int Layer() const noexcept { return m_Layer; }
    void SetLayer(int layer);

    [[nodiscard]] bool ActiveSelf() const noexcept { return m_ActiveSelf; }
    /// Active itself and every parent active.
    [[nodiscard]] bool ActiveInHierarchy() const noexcept { return m_ActiveInHierarchy; }
    /// Activates or deactivates the object. Components of objects whose hierarchy state changes get
    /// OnEnable / OnDisable, parents before children, components in the order they were added.
    /// Deactivation stops the routines of the object's components.
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() noexcept { return m_Transform; }
    [[nodiscard]] const Transform& GetTransform() const noexcept { return m_Transform; }
    [[nodiscard]] Scene& GetScene() const noexcept { return *m_Scene; }

    [[nodiscard]] SceneObject* Parent() const noexcept { return m_Parent; }
    /// Moves the object under `parent` (nullptr: a root of its scene). With `worldPositionStays`
    /// the world position and rotation are kept. Parenting under a descendant is refused.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    [[nodiscard]] std::size_t ChildCount() const noexcept { return m_Children.size(); }
    [[nodiscard]] SceneObject& Child(std::size_t index) const { return *m_Children.at(index); }
    /// Creates a new active child at the parent's origin.
    SceneObject& CreateChild(std::string name);
    /// Finds a descendant by a relative path of names ("FPSCamera/WeaponCamera"), inactive ones
    /// included; nullptr when a segment is missing.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    /// The names from its root object down to it, "/"-separated ("Char/FPSCamera/WeaponCamera").
    [[nodiscard]] std::string Path() const;
    /// True when `other` is this object or one of its descendants.
    [[nodiscard]] bool IsSelfOrDescendant(const SceneObject& other) const noexcept;

    /// Adds a component built from `args`. It gets OnCreate and OnEnable at once when the object is
    /// active (and no scene is being built), otherwise at the object's first activation.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& reference = *component;
        AttachComponent(std::move(component));
        return reference;
    }

    /// The first component of type T (or derived) on this object, or nullptr.
    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->m_PendingDestroy) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }
    /// The first T on this object or its descendants (depth first); inactive objects are skipped
    /// unless `includeInactive`.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : m_Children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive, false);
        return found;
    }
    /// The first T on this object or its parents, nearest first.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->m_Parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    /// Every component of the object, in the order they were added.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept {
        return m_Components;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Children() const noexcept {
        return m_Children;
    }
    [[nodiscard]] bool IsPendingDestroy() const noexcept { return m_PendingDestroy; }

private:
    friend class Engine;
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> DetachFromOwner();

    template <typename T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive, bool selfOnly) const {
        if (!selfOnly && !includeInactive && !m_ActiveInHierarchy) {
            return;
        }
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->m_PendingDestroy) {
                found.push_back(match);
            }
        }
        if (!selfOnly) {
            for (const auto& child : m_Children) {
                child->CollectComponents(found, includeInactive, false);
            }
        }
    }

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_PendingDestroy = false;
    Scene* m_Scene;
    SceneObject* m_Parent = nullptr;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
};

} // namespace engine
