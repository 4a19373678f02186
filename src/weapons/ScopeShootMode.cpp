/*
 * Casts one camera ray, bent at random unless the weapon is aiming, and lets ShootRay resolve it.
 */
#include "weapons/ScopeShootMode.h"

#include "weapons/Weapon.h"
#include "core/MathExtensionMethods.h"

#include "engine/render/Camera.h"

namespace bulwark {

HitInfo ScopeShootMode::Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                              engine::Vec3 muzzlePosition) {
    // Must outlive the ShootRay call, since its destructor plays the effects that call queued.
    const ShotScope scope(*this);
    engine::Ray ray = camera.ScreenPointToRay(shootPointInScreenCoordinates);
    if (!weapon.Aiming()) {
        ray = Distort(ray, m_DistortAmount);
    }
    ShootRay(weapon, ray, StartDamage(weapon), weapon.Peneration(), muzzlePosition, 0);
    return {};
}

} // namespace bulwark
