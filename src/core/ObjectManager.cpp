#include "core/ObjectManager.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace bulwark {

ObjectManager::ObjectManager() = default;
ObjectManager::~ObjectManager() = default;

ObjectManager::PoolEntry* ObjectManager::Find(std::type_index type, int kind) {
    const auto found = std::find_if(m_Pools.begin(), m_Pools.end(), [type, kind](const PoolEntry& entry) {
        return entry.type == type && entry.kind == kind;
    });
    return found != m_Pools.end() ? &*found : nullptr;
}

IObjectPool* ObjectManager::BuiltPool(std::type_index type, int kind) const {
    for (const PoolEntry& entry : m_Pools) {
        if (entry.type == type && entry.kind == kind) {
            return entry.pool.get();
        }
    }
    return nullptr;
}

void ObjectManager::BuildPools() {
    for (PoolEntry& entry : m_Pools) {
        if (!entry.pool) {
            entry.pool = entry.build(*this);
        }
    }
}

engine::Routine ObjectManager::Init() {
    m_Status = ManagerStatus::LOADING;
    // The subsystems register their pools in the order particle projectiles, guided missiles,
    // swarms, zombies, hit effects, floating texts, attribute changes, tracers, cartridges, as
    // each member type joins the game.
    BuildPools();
    engine::Log::Info("Object Manager Started");
    // The table of weapon catalogue entries by id is built here once the weapon catalogue exists.
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

engine::Routine ObjectManager::UpdateData(std::any /*data*/) { co_return; }

void ObjectManager::DeactivateAllSceneSpecificObjects() {
    // The attribute-change pool, which outlives the stages, joins with its own kind of registration.
    for (PoolEntry& entry : m_Pools) {
        if (entry.pool) {
            entry.pool->DeactivateAll();
        }
    }
}

} // namespace bulwark
