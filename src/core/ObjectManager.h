#pragma once

#include "core/ManagerBase.h"
#include "core/ObjectPool.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cassert>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace bulwark {

/// Builds one pool per kind of frequently created object at start-up and hands out free members.
/// A manager of the loading protocol. It knows none of the member types: each subsystem registers
/// the pools of its own types (`RegisterPool`, called by the subsystem's registration function,
/// which the root scene builder calls), and Init builds them in registration order. The pool sizes
/// and containers are designer data and stay here.
class ObjectManager final : public ManagerBase {
public:
    // Initial pool sizes (designer data; these are the defaults).
    int m_ParticleProjectilePoolSize = 60;
    int m_SingleGuidedMissilePoolSize = 10;
    int m_SwarmPoolSize = 5;
    int m_ZombiePoolSize = 200;
    int m_HitEffectPoolSize = 50;
    int m_PlayerFacingTextPoolSize = 20;
    int m_AttributeChangeEffectPoolSize = 10;
    int m_BulletTracerPoolSize = 30;
    int m_CartridgePoolSize = 30;

    // One container object per pool (designer data); members are placed under it.
    engine::Handle<engine::SceneObject> m_ParticleProjectileContainer;
    engine::Handle<engine::SceneObject> m_SingleGuidedMissileContainer;
    engine::Handle<engine::SceneObject> m_SwarmContainer;
    engine::Handle<engine::SceneObject> m_ZombieContainer;
    engine::Handle<engine::SceneObject> m_HitEffectContainer;
    engine::Handle<engine::SceneObject> m_PlayerFacingTextContainer;
    engine::Handle<engine::SceneObject> m_AttributeChangeEffectContainer;
    engine::Handle<engine::SceneObject> m_BulletTracerContainer;
    engine::Handle<engine::SceneObject> m_CartridgeContainer;

    /// Builds the pool of T from this manager's sizes and containers.
    template <typename T>
    using PoolFactory = std::function<std::unique_ptr<ObjectPool<T>>(ObjectManager& objects)>;

    ObjectManager();
    ~ObjectManager() override;

    /// Registers the pool of T, once per type and `kind`. A type with several pools (one per kind of
    /// particle projectile) tells them apart by `kind`, a number of its own choosing. Every
    /// registered pool is scene-specific: it is freed when a stage is left or restarted.
    template <typename T>
    void RegisterPool(PoolFactory<T> factory, int kind = 0) {
        assert(Find(typeid(T), kind) == nullptr && "a pool type is registered once per kind");
        auto build = [factory = std::move(factory)](ObjectManager& objects) -> std::unique_ptr<IObjectPool> {
            return factory(objects);
        };
        m_Pools.push_back({typeid(T), kind, std::move(build), nullptr});
    }

    /// Builds every registered pool not built yet, in registration order (Init does it in its
    /// place of the loading order; tests call it directly).
    void BuildPools();

    /// The pool of T (of `kind`), or nullptr before it is built or when no subsystem registered it.
    template <typename T>
    [[nodiscard]] ObjectPool<T>* Pool(int kind = 0) const {
        return static_cast<ObjectPool<T>*>(BuiltPool(typeid(T), kind));
    }

    /// A free member of T's pool of `kind` (the pool grows when all are busy). The pool is built now
    /// if it is not yet; T's subsystem must have registered it.
    template <typename T>
    [[nodiscard]] T& Available(int kind = 0) {
        PoolEntry* entry = Find(typeid(T), kind);
        assert(entry != nullptr && "the pool of this type is registered by its subsystem");
        if (!entry->pool) {
            entry->pool = entry->build(*this);
        }
        return static_cast<ObjectPool<T>&>(*entry->pool).GetItem();
    }

    /// Frees every member of the scene-specific pools; called when a stage is left or restarted.
    void DeactivateAllSceneSpecificObjects();

    engine::Routine Init() override;
    [[nodiscard]] std::any GetData() override { return {}; }
    engine::Routine UpdateData(std::any data) override;

private:
    struct PoolEntry {
        std::type_index type;
        int kind;
        std::function<std::unique_ptr<IObjectPool>(ObjectManager&)> build;
        std::unique_ptr<IObjectPool> pool;
    };

    [[nodiscard]] PoolEntry* Find(std::type_index type, int kind);
    [[nodiscard]] IObjectPool* BuiltPool(std::type_index type, int kind) const;

    std::vector<PoolEntry> m_Pools;
};

} // namespace bulwark
