/*
 * Fires one unbent ray, aimed or not, leaving damage and effects to ShootThrough.
 */
#include "weapons/SingleShootMode.h"

namespace bulwark {

HitInfo SingleShootMode::Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                               engine::Vec3 muzzlePosition) {
    ShootThrough(camera, weapon, shootPointInScreenCoordinates, muzzlePosition);
    return {};
}

} // namespace bulwark
