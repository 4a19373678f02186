#pragma once

namespace bulwark {

class ObjectManager;

/// Registers the pools of the turrets' projectiles with the object manager, in their place of its
/// build order (before the enemies'): one pool of particle bolts per `ProjectileParticleType`
/// (`Available<ParticleProjectile>(static_cast<int>(type))`), the single guided missiles and the
/// swarms. All are plain pools (a member is free while its object is inactive) and scene-specific:
/// leaving or restarting a stage frees every projectile in flight.
void RegisterTurretPools(ObjectManager& objects);

} // namespace bulwark
