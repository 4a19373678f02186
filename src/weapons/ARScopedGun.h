#pragma once

#include "weapons/GenericGun.h"

namespace engine {
class Image;
class MeshRenderer;
} // namespace engine

namespace bulwark {

/// A rifle scope: while aiming, shots are cast from the scope camera, which renders through the
/// scope into a render target shown on the lens.
class ARScopedGun final : public GenericGun {
public:
    void Init(Weapon& currentWeapon) override;
    void AimToggled(bool newAim) override;
    void OnEquip() override;

    engine::Handle<engine::MeshRenderer> m_ReticleMeshRenderer;
    engine::Handle<engine::Camera> m_ScopeCamera;
    engine::Handle<engine::Camera> m_FPSCamera;
    /// The picture of the scope camera's target on screen while it looks through the scope.
    engine::Handle<engine::Image> m_LensImage;
};

} // namespace bulwark
