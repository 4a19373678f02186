#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
}

namespace bulwark {

class Gun;
class Weapon;

/// Decides from which camera and through which screen point a shot is cast, and what aiming does
/// to the view. One handler per weapon class sits on the gun; the gun's active one gets every shot.
class GunFireBase : public engine::Component {
public:
    /// Remembers the centre of the shooting camera.
    virtual void Init(Weapon& currentWeapon);
    virtual void GunFired(Weapon& weapon, engine::Vec3 screenShootPos);
    virtual void AimToggled(bool newAim);
    virtual void OnUnequip();
    virtual void OnEquip();

    /// The camera shots are cast from (the view camera; a scope camera while aiming through one).
    engine::Handle<engine::Camera> m_ShootCamera;
    engine::Handle<Gun> m_Gun;
    engine::Vec3 m_ShootAimPos{0.0f};

protected:
    /// Casts the shot with the weapon's shoot mode from `camera` through `point`.
    void Cast(engine::Camera& camera, Weapon& weapon, engine::Vec3 point);
};

} // namespace bulwark
