/*
 * Fires through the middle of the shooting camera's picture, whatever point is handed in, and
 * turns the weapon camera off while the scope is open.
 */
#include "weapons/FullScopedGun.h"

#include "core/EventManager.h"

#include "engine/render/Camera.h"

namespace bulwark {

void FullScopedGun::GunFired(Weapon& weapon, engine::Vec3 screenShootPos) {
    (void)screenShootPos;
    engine::Camera* camera = m_ShootCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const engine::Rect pixels = camera->PixelRect();
    // The rectangle's own offset is added, so a view that starts at x = 100 and is 800 wide gives
    // x = 500.
    Cast(*camera, weapon, engine::Vec3(pixels.X + pixels.Width * 0.5f, pixels.Y + pixels.Height * 0.5f, 0.0f));
}

void FullScopedGun::AimToggled(bool newAim) {
    if (newAim) {
        EventManager::NotifyEvent(GunEvents::OPEN_SCOPE);
        if (engine::Camera* camera = weaponCamera.Get()) {
            camera->SetEnabled(false);
        }
    } else {
        if (engine::Camera* camera = weaponCamera.Get()) {
            camera->SetEnabled(true);
        }
        EventManager::NotifyEvent(GunEvents::CLOSE_SCOPE);
    }
}

// A handler swapped out while aiming would otherwise leave the arms and gun undrawn.
void FullScopedGun::OnUnequip() {
    if (engine::Camera* camera = weaponCamera.Get()) {
        camera->SetEnabled(true);
    }
}

} // namespace bulwark
