#pragma once

#include "weapons/GunFireBase.h"

namespace engine {
class SceneObject;
}

namespace bulwark {

/// The plain handler: from the hip through the given point, aimed through the gun's aim point.
class GenericGun : public GunFireBase {
public:
    void GunFired(Weapon& weapon, engine::Vec3 screenShootPos) override;

    /// The gun's aim point.
    engine::Handle<engine::SceneObject> m_Aim;
};

} // namespace bulwark
