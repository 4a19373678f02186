#pragma once

namespace bulwark {

class ObjectManager;

/// Registers the pools of the enemies with the object manager, in their place of its build order:
/// the zombies (procedural zombies, every visual model on each).
void RegisterEnemyPools(ObjectManager& objects);

} // namespace bulwark
