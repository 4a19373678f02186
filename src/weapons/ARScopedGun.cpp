/*
 * Switches the camera that shots are cast from as aiming starts and ends. m_ShootCamera is the one
 * in use, and m_FPSCamera remembers which to return to; the scope camera, reticle and lens are on
 * only while aiming.
 */
#include "weapons/ARScopedGun.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace bulwark {

void ARScopedGun::Init(Weapon& currentWeapon) {
    GenericGun::Init(currentWeapon);
    if (engine::MeshRenderer* reticle = m_ReticleMeshRenderer.Get()) {
        reticle->SetEnabled(false);
    }
    // A camera already assigned is kept; otherwise the shooting camera is the one to return to.
    if (m_FPSCamera.Get() == nullptr) {
        m_FPSCamera = m_ShootCamera;
    }
}

void ARScopedGun::AimToggled(bool newAim) {
    engine::Camera* scope = m_ScopeCamera.Get();
    if (newAim) {
        // On a repeated call with true the scope is already the shooting camera; saving it would
        // lose the way back.
        if (m_ShootCamera.Get() != scope) {
            m_FPSCamera = m_ShootCamera;
        }
        if (scope != nullptr) {
            m_ShootCamera = scope;
            scope->SetEnabled(true);
        }
    } else {
        if (m_FPSCamera.Get() != nullptr) {
            m_ShootCamera = m_FPSCamera;
        }
        if (scope != nullptr) {
            scope->SetEnabled(false);
        }
    }
    if (engine::MeshRenderer* reticle = m_ReticleMeshRenderer.Get()) {
        reticle->SetEnabled(newAim);
    }
    if (engine::Image* lens = m_LensImage.Get()) {
        lens->GetSceneObject().SetActive(newAim);
    }
}

void ARScopedGun::OnEquip() { AimToggled(false); }

} // namespace bulwark
