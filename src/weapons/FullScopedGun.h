#pragma once

#include "weapons/GunFireBase.h"

namespace bulwark {

/// A sniper scope: aiming hides the arms and gun behind the full-screen scope ("OPEN_SCOPE"), and
/// every shot goes through the exact centre of the view.
class FullScopedGun final : public GunFireBase {
public:
    void GunFired(Weapon& weapon, engine::Vec3 screenShootPos) override;
    void AimToggled(bool newAim) override;
    void OnUnequip() override;

    /// The camera that draws the arms and the gun.
    engine::Handle<engine::Camera> weaponCamera;
};

} // namespace bulwark
