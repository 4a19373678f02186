#pragma once

#include "core/WeaponEnums.h"

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class MeshRenderer;
class ParticleEmitter;
class SceneObject;
class Transform;
} // namespace engine

namespace bulwark {

class GunFireBase;
class ShootModeBase;
class Weapon;

/// The gun in view: dresses its procedural model for the equipped weapon (parts, attachments,
/// reticles, muzzle and shell points), mounts and removes attachments, plays the shot, throws a
/// cartridge and hands each shot to the active fire handler.
class Gun final : public engine::Component {
public:
    /// The ejected cartridge starts this far above the shell point.
    static constexpr float CARTRIDGE_EFFECTS_Y_OFFSET = 0.0677f;
    /// (screen width / 2, screen height / 2, 0), set before the gun's first frame.
    static inline engine::Vec3 MIDDLE_SCREEN_POS{640.0f, 360.0f, 0.0f};

    void SetGunEssentials(Weapon& weapon);
    /// Mounts attachment `newId` in slot `type`, or takes the slot's attachment off with -1.
    void ChangeAttachment(WeaponAttachmentType type, int newId);
    /// Makes the handler of `aimClass` the active one.
    void InitGunFire(WeaponAimAttachmentClass aimClass);
    /// One shot: sound, cartridge, and the shot itself through the active handler.
    void GunFired(Weapon& weapon);
    void ToggleAim(bool newAim);
    void PlayParticleSystems();
    void StopParticleSystems();
    void ResetAimPosition();
    /// Keeps every hip shot at the screen centre, whatever the recoil's distortion.
    void DistortAimPosition(engine::Vec3 distortion);
    void SetReplacementAimPosition(engine::Vec3 localPosition);

    [[nodiscard]] engine::Transform* GetPluggablePartTransform(WeaponAttachmentType type) const;
    [[nodiscard]] engine::Transform* RedDotCrosshairTransform() const;
    [[nodiscard]] engine::Transform* AimTransform() const;
    [[nodiscard]] engine::Transform* ReticleTransform() const;
    [[nodiscard]] engine::Transform* ScopeCameraTransform() const;
    [[nodiscard]] Weapon* CurrentWeapon() const noexcept { return m_CurrentWeapon.Get(); }
    [[nodiscard]] ShootModeBase* ShootMode() const noexcept { return m_ShootMode.get(); }
    [[nodiscard]] GunFireBase* ActiveGunFire() const noexcept { return m_GunFire.Get(); }
    [[nodiscard]] engine::Vec3 ShootAimPosition() const noexcept { return m_ShootAimPos; }
    /// Audio volume set for the current weapon.
    [[nodiscard]] float Volume() const noexcept { return m_Volume; }

    Gun();
    ~Gun() override;

    // Parts (designer data; the character builder wires them).
    engine::Handle<engine::SceneObject> m_Model;
    engine::Handle<engine::SceneObject> m_MuzzleParticleSystem;
    engine::Handle<engine::SceneObject> m_ShellParticleSystem;
    engine::Handle<engine::SceneObject> m_Aim;
    engine::Handle<engine::SceneObject> m_RedDotCrosshair;
    engine::Handle<engine::SceneObject> m_ReticleTransfrom;
    engine::Handle<engine::SceneObject> m_ScopeCameraTransform;
    std::array<engine::Handle<engine::SceneObject>, ATTACHMENT_SLOT_COUNT> m_PluggablePartTransforms;
    std::vector<engine::Handle<engine::SceneObject>> m_AdditionalPartTransforms;
    std::array<engine::Handle<GunFireBase>, static_cast<int>(WeaponClass::COUNT)> m_GunFires;
    engine::Handle<engine::AudioSource> m_AudioSource;

protected:
    void OnStart() override;

private:
    void ActivateHandler(int index);
    [[nodiscard]] engine::ParticleEmitter* Muzzle() const;

    engine::Handle<Weapon> m_CurrentWeapon;
    std::unique_ptr<ShootModeBase> m_ShootMode;
    engine::Handle<GunFireBase> m_GunFire;
    engine::Vec3 m_ShootAimPos = MIDDLE_SCREEN_POS;
    std::vector<engine::AudioClipPtr> m_ShotClips;
    float m_Volume = 0.06f;
};

} // namespace bulwark
