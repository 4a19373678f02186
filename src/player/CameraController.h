/*
 * Declares the component that owns the player camera's resting values and the handles of its
 * running effects: one routine for aiming and two tweens for firing. The handles are kept so that
 * a later event can see whether an effect is still active, and stop or skip it.
 */
#pragma once

#include "core/EventSubscription.h"
#include "core/WeaponEnums.h"

#include "engine/math/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace bulwark {

class Weapon;

/// The view camera's zoom when aiming and its kick and shake on every shot.
class CameraController final : public engine::Component {
public:
    // Degrees added by a shot's kick; each equip overwrites it, with 3 for shotguns and 1.5 for
    // other classes.
    float m_ShakeFOVAmount = 1.5f;
    float m_DefaultFov = 60.0f;
    engine::Handle<engine::Camera> m_WeaponCamera;

    [[nodiscard]] bool IsFovRoutineRunning() const noexcept { return m_FovRunning; }

    ~CameraController() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnGunFired(Weapon& weapon);
    void OnAimSwitched(Weapon& weapon, bool aiming);
    void OnGunEquipped(Weapon& weapon);
    void OnAttachmentChanged(Weapon& weapon, WeaponAttachmentType type);
    void ResetFov();
    engine::Routine FovRoutine(float viewTarget, float weaponTarget);

    engine::Handle<engine::Camera> m_Camera;
    engine::Vec3 m_DefaultCameraPosition{0.0f};
    engine::Quat m_DefaultCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::RoutineHandle FovChanger;
    // True from the start of FovRoutine until it ends or OnAimSwitched stops it.
    bool m_FovRunning = false;
    engine::Tween m_FOVTween;
    engine::Tween m_RotationTween;
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
