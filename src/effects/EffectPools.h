#pragma once

namespace bulwark {

class ObjectManager;

/// Registers the pools of the effects with the object manager, in their place of its build order:
/// hit effects, bullet tracers, cartridges (frequent pools: members stay active and park off
/// world while free).
void RegisterEffectPools(ObjectManager& objects);

/// Plays two pooled hit effects once at the origin, so that their first real use costs nothing
/// extra (a start-up step, once the saved state is loaded).
void WarmUpHitEffects(ObjectManager& objects);

} // namespace bulwark
