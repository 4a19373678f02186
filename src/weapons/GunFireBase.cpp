/*
 * Gives fire handlers defaults that do nothing, plus the shared cast that sends a shot through the
 * gun's shoot mode and passes its result to the hit effects.
 */
#include "weapons/GunFireBase.h"

#include "weapons/Gun.h"
#include "effects/HitEffectsManager.h"
#include "weapons/ShootModeBase.h"
#include "weapons/Weapon.h"
#include "core/Managers.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace bulwark {

void GunFireBase::Init(Weapon& currentWeapon) {
    (void)currentWeapon;
    // Without a camera the old aim point stays; a 1280 by 720 camera gives (640, 360, 0).
    if (const engine::Camera* camera = m_ShootCamera.Get()) {
        m_ShootAimPos = engine::Vec3(camera->PixelWidth() * 0.5f, camera->PixelHeight() * 0.5f, 0.0f);
    }
}

void GunFireBase::GunFired(Weapon& weapon, engine::Vec3 screenShootPos) {
    (void)weapon;
    (void)screenShootPos;
}

void GunFireBase::AimToggled(bool newAim) { (void)newAim; }

void GunFireBase::OnUnequip() {}

void GunFireBase::OnEquip() {}

void GunFireBase::Cast(engine::Camera& camera, Weapon& weapon, engine::Vec3 point) {
    Gun* gun = m_Gun.Get();
    ShootModeBase* mode = gun != nullptr ? gun->ShootMode() : nullptr;
    // A handler with no gun, or a gun with no shoot mode yet, drops the shot.
    if (mode == nullptr) {
        return;
    }
    // The weapon's muzzle offset is read in this handler's own space.
    const engine::Vec3 muzzle = GetTransform().TransformPoint(weapon.MuzzlePosition());
    const HitInfo result = mode->Shoot(camera, weapon, point, muzzle);
    if (HitEffectsManager* effects = Managers::HitEffectsManager.Get()) {
        (void)effects->PlayEffectOnPoint(result); // always empty: the shoot mode played everything
    }
}

} // namespace bulwark
