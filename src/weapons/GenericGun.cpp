/*
 * Picks the screen point of a shot: the one handed in, or the projected aim point when the weapon
 * is aimed and has one.
 */
#include "weapons/GenericGun.h"

#include "weapons/Weapon.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

void GenericGun::GunFired(Weapon& weapon, engine::Vec3 screenShootPos) {
    engine::Camera* camera = m_ShootCamera.Get();
    if (camera == nullptr) {
        return;
    }
    engine::Vec3 point = screenShootPos;
    if (weapon.Aiming()) {
        if (const engine::SceneObject* aim = m_Aim.Get()) {
            point = camera->WorldToScreenPoint(aim->GetTransform().Position());
            // Drops the depth that the projection puts in z, leaving a plain screen position.
            point.z = 0.0f;
        }
    }
    Cast(*camera, weapon, point);
}

} // namespace bulwark
