/*
 * Drives the player's camera from gun events. Equipping a gun or changing an attachment restores
 * the default field of view, switching aim starts a routine that eases both cameras to new values,
 * and a shot starts one tween that kicks the field of view and another that shakes the rotation.
 * The aim routine and the kick write the same field of view, so OnAimSwitched ends both before it
 * starts a new routine.
 */
#include "player/CameraController.h"

#include "weapons/Weapon.h"
#include "weapons/XYDistortedPattern.h"
#include "core/EventManager.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

CameraController::~CameraController() = default;

void CameraController::OnCreate() {
    m_Camera = GetSceneObject().GetComponent<engine::Camera>();
    m_DefaultCameraPosition = GetTransform().LocalPosition();
    m_DefaultCameraRotation = GetTransform().LocalRotation();
    m_Subscriptions = {
        EventManager::Subscribe(GunEvents::GUN_FIRED, this, &CameraController::OnGunFired),
        EventManager::Subscribe(GunEvents::GUN_SWITCH_AIM, this, &CameraController::OnAimSwitched),
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &CameraController::OnGunEquipped),
        EventManager::Subscribe(GunEvents::GUN_ATTACHMENT_CHANGE, this, &CameraController::OnAttachmentChanged),
    };
}

void CameraController::OnDestroy() { m_Subscriptions.Reset(); }

void CameraController::OnStart() {
    // Screen size relative to 1920 by 1080, read once and shared through static fields: 2560 by
    // 1440 gives about 1.33 on both axes.
    XYDistortedPattern::XAmplifier = static_cast<float>(engine::Screen::Width()) / 1920.0f;
    XYDistortedPattern::YAmplifier = static_cast<float>(engine::Screen::Height()) / 1080.0f;
}

void CameraController::ResetFov() {
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetFieldOfView(m_DefaultFov);
    }
    if (engine::Camera* weapon = m_WeaponCamera.Get()) {
        weapon->SetFieldOfView(m_DefaultFov);
    }
}

void CameraController::OnGunEquipped(Weapon& weapon) {
    ResetFov();
    GetTransform().SetLocalRotation(m_DefaultCameraRotation);
    m_ShakeFOVAmount = weapon.WeaponClassGroup() == WeaponClassGroup::SHOTGUN ? 3.0f : 1.5f;
}

void CameraController::OnAttachmentChanged(Weapon& weapon, WeaponAttachmentType type) {
    (void)weapon;
    (void)type;
    ResetFov();
}

void CameraController::OnAimSwitched(Weapon& weapon, bool aiming) {
    m_FOVTween.Kill();
    if (m_FovRunning) {
        StopRoutine(FovChanger);
        m_FovRunning = false;
    }
    // Targets are cut to whole degrees: a default of 60 with a change of 12.5 gives 47.5, so 47.
    const float view = aiming ? std::trunc(m_DefaultFov - weapon.FieldOfViewChange()) : std::trunc(m_DefaultFov);
    const float gun = aiming ? std::trunc(m_DefaultFov - weapon.WeaponFieldOfViewChange()) : std::trunc(m_DefaultFov);
    if (GetSceneObject().ActiveInHierarchy()) {
        // Set before the start, because the routine clears the flag when it ends; a routine that
        // ended at once would otherwise leave it true.
        m_FovRunning = true;
        FovChanger = StartRoutine(FovRoutine(view, gun));
    }
}

engine::Routine CameraController::FovRoutine(float viewTarget, float weaponTarget) {
    float t = 0.0f;
    while (true) {
        engine::Camera* camera = m_Camera.Get();
        if (camera == nullptr || std::abs(camera->FieldOfView() - viewTarget) < 1e-3f) {
            break;
        }
        co_await engine::EndOfFrame();
        t += engine::Time::DeltaTime();
        camera = m_Camera.Get();
        if (camera == nullptr) {
            break;
        }
        // The share f is 20 times the elapsed seconds, so it reaches 1 after 0.05 s. Each frame
        // covers that share of the distance still left, which makes the approach speed up towards
        // the end.
        const float f = std::clamp(20.0f * t, 0.0f, 1.0f);
        const float view = camera->FieldOfView() + (viewTarget - camera->FieldOfView()) * f;
        camera->SetFieldOfView(view);
        if (engine::Camera* weapon = m_WeaponCamera.Get()) {
            weapon->SetFieldOfView(view + (weaponTarget - view) * f);
        }
        if (f >= 1.0f) {
            // Lands exactly on both targets, so that the distance test at the top of the loop ends
            // the routine.
            camera->SetFieldOfView(viewTarget);
            if (engine::Camera* weapon = m_WeaponCamera.Get()) {
                weapon->SetFieldOfView(weaponTarget);
            }
        }
    }
    GetTransform().SetLocalRotation(m_DefaultCameraRotation);
    m_FovRunning = false;
}

void CameraController::OnGunFired(Weapon& weapon) {
    const engine::Vec3 shake = weapon.Aiming() ? weapon.AimWeaponCameraShake() : weapon.WeaponCameraShake();
    engine::Camera* camera = m_Camera.Get();
    // A running kick is left to finish. A second one would take the raised field of view as its
    // start and return there instead of to the resting value.
    if (camera != nullptr && !m_FOVTween.IsActive()) {
        engine::Handle<engine::Camera> handle = camera;
        const float start = camera->FieldOfView();
        // Two yoyo loops go out and back, 0.1 s each way: with an amount of 3, a view of 60 heads
        // for 63 and returns to 60.
        m_FOVTween = engine::Tween::ToFloat(
                         [handle, start] {
                             engine::Camera* c = handle.Get();
                             return c != nullptr ? c->FieldOfView() : start;
                         },
                         [handle](float value) {
                             if (engine::Camera* c = handle.Get()) {
                                 c->SetFieldOfView(value);
                             }
                         },
                         start + m_ShakeFOVAmount, 0.1f)
                         .SetEase(engine::Ease::OutBack)
                         .SetLoops(2, engine::LoopType::Yoyo)
                         .SetTarget(*this);
    }
    if (!m_RotationTween.IsActive()) {
        // Stays just under the weapon's firing rate value and never above 0.2 s: 0.1 gives 0.099,
        // 0.5 gives 0.2, and 0.001 or less gives 0, which skips the shake.
        const float duration = std::clamp(weapon.WeaponFiringRate() - 0.001f, 0.0f, 0.2f);
        if (duration > 0.0f) {
            m_RotationTween = engine::Tween::ShakeRotation(GetTransform(), duration, shake * 0.2f, 5, 10.0f, true)
                                  .SetEase(engine::Ease::InOutSine);
        }
    }
}

} // namespace bulwark
