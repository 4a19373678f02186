#include "core/ObjectManager.h"

#include "engine/platform/Log.h"

namespace bulwark {

engine::Routine ObjectManager::Init() {
    m_Status = ManagerStatus::LOADING;
    // The pools are built here, in the order particle projectiles, guided missiles, swarms,
    // zombies, hit effects, floating texts, attribute changes, tracers, cartridges, as each member
    // type joins the game.
    engine::Log::Info("Object Manager Started");
    // The table of weapon catalogue entries by id is built here once the weapon catalogue exists.
    co_await engine::NextFrame();
    m_Status = ManagerStatus::STARTED;
}

engine::Routine ObjectManager::UpdateData(std::any /*data*/) { co_return; }

void ObjectManager::DeactivateAllSceneSpecificObjects() {
    // Zombie, guided-missile, swarm, hit-effect, floating-text, tracer, cartridge and every
    // particle-projectile pool: DeactivateAll of each, once those pools exist. The attribute-change
    // pool is left alone.
}

} // namespace bulwark
