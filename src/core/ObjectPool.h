#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>

#include <cassert>
#include <functional>
#include <string>
#include <vector>

namespace bulwark {

/// The face of a pool that does not depend on its member type: what the object manager needs to
/// keep pools of types it does not know.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    /// Frees every member.
    virtual void DeactivateAll() = 0;
};

/// A pool of components of type T whose members are free while their scene object is inactive.
/// Members are created up front and never destroyed by the pool; when none is free, `GetItem`
/// creates one more (the pool grows without limit).
///
/// The template is a function that builds one member under the given container object (our engine
/// assembles objects in C++ rather than cloning them); without one, a member is an empty object
/// with a new T.
template <typename T>
class ObjectPool : public IObjectPool {
public:
    /// Builds one member under `container` (nullptr: as a root object of the root scene).
    using Template = std::function<T&(engine::SceneObject* container)>;

    /// Creates `initialSize` members under `parent` (nullptr: root objects of the root scene) and
    /// frees each at once.
    ObjectPool(int initialSize, engine::SceneObject* parent, Template memberTemplate = {})
        : m_Parent(parent), m_Template(std::move(memberTemplate)) {
        // Virtual calls in a constructor stay in this class: members are freed the plain way here;
        // a derived pool passes 0 and fills itself.
        Fill(initialSize);
    }

    ~ObjectPool() override = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The first free member in creation order, or a new member (returned as created).
    [[nodiscard]] T& GetItem() {
        for (const auto& member : pool) {
            T* item = member.Get();
            if (item != nullptr && IsAvailable(*item)) {
                return *item;
            }
        }
        return CreateMember();
    }

    void DeactivateAll() override {
        for (const auto& member : pool) {
            if (T* item = member.Get()) {
                DeactivateOne(*item);
            }
        }
    }
    virtual void DeactivateOne(T& item) { item.GetSceneObject().SetActive(false); }
    /// Makes the member's object active; the target is not used by plain pools.
    virtual void ActivateOne(T& item, glm::vec3 target) {
        (void)target;
        item.GetSceneObject().SetActive(true);
    }
    [[nodiscard]] virtual bool IsAvailable(const T& item) const { return !item.GetSceneObject().ActiveInHierarchy(); }

    [[nodiscard]] std::size_t Count() const noexcept { return pool.size(); }
    [[nodiscard]] T* At(std::size_t index) const { return pool.at(index).Get(); }

protected:
    /// Creates `count` members and frees each.
    void Fill(int initialSize) {
        for (int i = 0; i < initialSize; ++i) {
            DeactivateOne(CreateMember());
        }
    }

    T& CreateMember() {
        // The container may have gone with its scene; members then become root objects.
        engine::SceneObject* parent = m_Parent.Get();
        T* item = nullptr;
        if (m_Template) {
            item = &m_Template(parent);
        } else {
            engine::SceneObject& object = parent != nullptr ? parent->CreateChild(MemberName())
                                                            : engine::Engine::Get().CreateObject(MemberName());
            item = &object.AddComponent<T>();
        }
        if (parent != nullptr && item->GetSceneObject().Parent() != parent) {
            item->GetSceneObject().SetParent(parent, false);
        }
        pool.emplace_back(item);
        return *item;
    }

    std::vector<engine::Handle<T>> pool;

private:
    [[nodiscard]] std::string MemberName() const { return "PoolMember" + std::to_string(pool.size()); }

    engine::Handle<engine::SceneObject> m_Parent;
    Template m_Template;
};

} // namespace bulwark
