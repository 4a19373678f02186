#pragma once

#include "core/WeaponEnums.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponSaveData.h"

#include "engine/scene/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <utility>
#include <vector>

namespace bulwark {

class TraceWriter;

/// The runtime state of one owned weapon over its catalogue entry: magazine, fire timer, the
/// reload, aim and firing flags and the mounted attachments. A plain object the inventory owns; the
/// player character drives the fire and reload cycles. The inventory's table is the one owner and
/// empties on a reset, so every other holder keeps an `engine::Handle<Weapon>`, which then resolves
/// to no weapon instead of freed memory.
///
/// A burst is `PreFire`, then `FireWeapon` per shot while `CanFire` holds, `EndFire` when the burst
/// fades out and `PostFire` when the trigger is released. A reload is `PreReload`, then, when the
/// reload animation ends, `ReloadWeapon` and `PostReload`.
class Weapon : public engine::Lifetime {
public:
    using WeaponSaveData = bulwark::WeaponSaveData;

    /// Seconds of game time a started reload blocks firing for, unless it ends sooner.
    static constexpr double RELOAD_FIRE_BLOCK_SECONDS = 20.0;
    /// Rounds written for a catalogue weapon that is not owned (never read back).
    static constexpr int UNOWNED_SAVED_BULLET_COUNT = 30;

    explicit Weapon(WeaponInfo& data);
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    // ---- queries --------------------------------------------------------------------------

    /// Not reloading and the game clock strictly past the next fire time.
    [[nodiscard]] virtual bool CanFire() const;
    /// Not reloading and the weapon can aim at all.
    [[nodiscard]] virtual bool CanSwitchAim() const;
    [[nodiscard]] bool Reloading() const noexcept { return m_Reloading; }
    [[nodiscard]] bool Aiming() const noexcept { return m_Aiming; }
    [[nodiscard]] bool Firing() const noexcept { return m_Firing; }
    [[nodiscard]] int RemainingBulletCount() const noexcept { return m_RemainingBulletCount; }
    [[nodiscard]] int ConsecutiveBulletCount() const noexcept { return m_ConsecutiveBulletCount; }
    /// Game time after which the next shot is allowed.
    [[nodiscard]] double NextFireTime() const noexcept { return m_NextFireTime; }

    // ---- fire cycle -----------------------------------------------------------------------
    virtual void PreFire();
    /// One shot: fire timer, one round off the magazine, one more in the burst.
    void FireWeapon();
    virtual void PostFire();
    virtual void EndFire();

    // ---- reload cycle ---------------------------------------------------------------------
    /// Drops aim (raising "AIM_COMMAND_CONCRETE" when aimed) and blocks firing.
    virtual void PreReload();
    /// A full magazine.
    void ReloadWeapon();
    /// Ends the reload, aims again if it was aimed, and allows firing from the next frame.
    virtual void PostReload();

    void SwitchAim();
    /// Clears every flag and the burst; a reload in progress is abandoned, the magazine kept.
    void OnEquipped();
    void OnUnequipped();

    // ---- attachments ----------------------------------------------------------------------
    /// Mounts `newID` in `attachmentType` (taking off any other) or, with -1, takes it off.
    void OnAttachmentChange(WeaponAttachmentType attachmentType, int newID);
    /// Marks the slot bought, then mounts `newID`.
    void OnAttachmentBought(WeaponAttachmentType type, int newID);

    // ---- persistence ----------------------------------------------------------------------
    [[nodiscard]] WeaponSaveData SaveData() const;
    /// Unlock flags, magazine, purchase method, mounted and bought attachments from a record.
    void Restore(const WeaponSaveData& restoreData);

    // ---- the catalogue entry --------------------------------------------------------------
    [[nodiscard]] WeaponInfo& GetWeaponInfo() const noexcept { return *data; }
    [[nodiscard]] int WeaponID() const noexcept { return data->ID(); }
    [[nodiscard]] const std::string& WeaponName() const noexcept { return data->weaponName; }
    [[nodiscard]] bulwark::WeaponType WeaponType() const noexcept { return data->weaponType; }
    [[nodiscard]] bulwark::CartridgeType CartridgeType() const noexcept { return data->cartridgeType; }
    [[nodiscard]] bulwark::WeaponClass WeaponClass() const noexcept { return data->weaponClass; }
    [[nodiscard]] bulwark::WeaponClassGroup WeaponClassGroup() const noexcept { return data->weaponClassGroup; }
    [[nodiscard]] bulwark::CrosshairType CrosshairType() const noexcept { return data->crosshairType; }
    [[nodiscard]] int BulletCount() const noexcept { return data->bulletCount; }
    [[nodiscard]] float BulletDamage() const noexcept { return data->bulletDamage; }
    [[nodiscard]] float HeadshotMultiplier() const noexcept { return data->headshotMultiplier; }
    [[nodiscard]] float WeaponFiringRate() const noexcept { return data->weaponFiringRate; }
    [[nodiscard]] float FallOffMultiplier() const noexcept { return data->falloffMultiplier; }
    [[nodiscard]] float Peneration() const noexcept { return data->penetration; }
    [[nodiscard]] int Price() const noexcept { return data->price; }
    [[nodiscard]] float FieldOfViewChange() const noexcept { return data->aimFovChange; }
    [[nodiscard]] float WeaponFieldOfViewChange() const noexcept { return data->weaponFovChange; }
    [[nodiscard]] const std::string& MuzzleFlash() const noexcept { return data->muzzleFlash; }
    [[nodiscard]] const std::string& WeaponSilhouetteIcon() const noexcept { return data->weaponSilhouetteIcon; }
    [[nodiscard]] const std::string& WeaponIcon() const noexcept { return data->weaponIcon; }
    [[nodiscard]] const std::string& WeaponMesh() const noexcept { return data->weaponMesh; }
    [[nodiscard]] const std::string& WeaponMaterial() const noexcept { return data->weaponMaterial; }
    [[nodiscard]] const ShootModeData& WeaponShootMode() const noexcept { return data->weaponShootMode; }
    [[nodiscard]] WeaponRecoilType WeaponRecoil() const noexcept { return data->weaponRecoil; }
    [[nodiscard]] const RecoilPatternData& RecoilPattern() const noexcept { return data->recoilPattern; }
    [[nodiscard]] const std::string& WeaponDryShootClip() const noexcept { return data->weaponDryShootClip; }
    [[nodiscard]] const std::string& WeaponAimInClip() const noexcept { return data->weaponAimInClip; }
    [[nodiscard]] const std::string& WeaponAimOutClip() const noexcept { return data->weaponAimOutClip; }
    [[nodiscard]] const std::vector<std::string>& WeaponShootClips() const noexcept { return data->weaponShootClips; }
    [[nodiscard]] const std::vector<std::string>& WeaponHitEffectSounds() const noexcept {
        return data->weaponHitImpactSounds;
    }
    [[nodiscard]] ParticleSystem HitParticleSystem() const noexcept { return data->hitParticleSystem; }
    [[nodiscard]] bool IsAimDisabled() const noexcept { return data->isAimDisabled; }
    [[nodiscard]] bool IsReloadingDisabled() const noexcept { return data->isReloadingDisabled; }
    [[nodiscard]] bool HasUnlockedIndicator() const noexcept { return data->hasUnlockedIndicator; }
    [[nodiscard]] bool WasUnlocked() const noexcept { return data->wasUnlocked; }
    [[nodiscard]] bulwark::SightScopeType SightScopeType() const noexcept { return data->sightScopeType; }
    [[nodiscard]] bulwark::TelescopicSightType TelescopicSightType() const noexcept {
        return data->telescopicSightType;
    }
    [[nodiscard]] glm::vec4 SightScopeCrosshairCrosshairColor() const noexcept {
        return data->sightScopeCrosshairColor;
    }
    /// The red-dot slot's accepted attachment id, or -1.
    [[nodiscard]] int GetSupportedSightScopeID() const noexcept { return data->supportedAttachmentIDs[0]; }
    [[nodiscard]] glm::vec3 WeaponPosition() const noexcept { return data->weaponPosition; }
    [[nodiscard]] glm::vec3 WeaponRotation() const noexcept { return data->weaponRotation; }
    [[nodiscard]] glm::vec3 WeaponScale() const noexcept { return data->weaponScale; }
    [[nodiscard]] glm::vec3 AimWeaponScale() const noexcept { return data->weaponScale; }
    [[nodiscard]] glm::vec3 AimTarget() const noexcept { return data->aimTarget; }
    [[nodiscard]] glm::vec3 AimWeaponPosition() const noexcept { return data->aimWeaponPosition; }
    [[nodiscard]] glm::vec3 AimWeaponRotation() const noexcept { return data->aimWeaponRotation; }
    [[nodiscard]] glm::vec3 DefaultAimWeaponPosition() const noexcept { return data->defaultWeaponAimPosition; }
    [[nodiscard]] glm::vec3 DefaultAimWeaponRotation() const noexcept { return data->defaultWeaponAimRotation; }
    [[nodiscard]] glm::vec3 SheelPosition() const noexcept { return data->weaponShellPosition; }
    [[nodiscard]] glm::vec3 MuzzlePosition() const noexcept { return data->muzzlePositionOffset; }
    using Transformations = std::vector<WeaponInfo::BodyTransformation>;
    [[nodiscard]] const Transformations& LeftArmTransformation() const noexcept { return data->leftArmTransformation; }
    [[nodiscard]] const Transformations& RightArmTransformation() const noexcept { return data->rightArmTransformation; }
    [[nodiscard]] const Transformations& AimLeftArmTransformation() const noexcept {
        return data->aimLeftArmTransformation;
    }
    [[nodiscard]] const Transformations& AimRightArmTransformation() const noexcept {
        return data->aimRightArmTransformation;
    }
    [[nodiscard]] const Transformations& DefaultAimLeftArmTransformation() const noexcept {
        return data->defaultAimLeftArmTransformation;
    }
    [[nodiscard]] const Transformations& DefaultAimRightArmTransformation() const noexcept {
        return data->defaultAimRightArmTransformation;
    }
    [[nodiscard]] const std::vector<WeaponInfo::WeaponPart>& AdditionalWeaponParts() const noexcept {
        return data->additionalWeaponParts;
    }
    [[nodiscard]] const Transformations& PluggablePartTransforms() const noexcept {
        return data->pluggablePartTransforms;
    }
    [[nodiscard]] glm::vec3 WeaponRecoilMin() const noexcept { return {data->xRecoilMin, data->yRecoilMin, data->zRecoilMin}; }
    [[nodiscard]] glm::vec3 WeaponRecoilMax() const noexcept { return {data->xRecoilMax, data->yRecoilMax, data->zRecoilMax}; }
    [[nodiscard]] glm::vec3 AimWeaponRecoilMin() const noexcept {
        return {data->xAimRecoilMin, data->yAimRecoilMin, data->zAimRecoilMin};
    }
    [[nodiscard]] glm::vec3 AimWeaponRecoilMax() const noexcept {
        return {data->xAimRecoilMax, data->yAimRecoilMax, data->zAimRecoilMax};
    }
    [[nodiscard]] glm::vec3 WeaponRecoilRates() const noexcept {
        return {data->xRecoilRate, data->yRecoilRate, data->zRecoilRate};
    }
    [[nodiscard]] glm::vec3 AimWeaponRecoilRates() const noexcept {
        return {data->xAimRecoilRate, data->yAimRecoilRate, data->zAimRecoilRate};
    }
    [[nodiscard]] glm::vec3 WeaponRecoilDecayRates() const noexcept {
        return {data->xRecoilDecayRate, data->yRecoilDecayRate, data->zRecoilDecayRate};
    }
    [[nodiscard]] glm::vec3 AimWeaponRecoilDecayRates() const noexcept {
        return {data->xAimRecoilDecayRate, data->yAimRecoilDecayRate, data->zAimRecoilDecayRate};
    }
    [[nodiscard]] glm::vec3 WeaponCameraShake() const noexcept {
        return {data->xCameraShake, data->yCameraShake, data->zCameraShake};
    }
    [[nodiscard]] glm::vec3 AimWeaponCameraShake() const noexcept {
        return {data->xAimCameraShake, data->yAimCameraShake, data->zAimCameraShake};
    }
    [[nodiscard]] float WeaponCameraShakeDecayRate() const noexcept { return data->zCameraShakeDecayRate; }
    [[nodiscard]] float WeaponAimCameraShakeDecayRate() const noexcept { return data->zAimCameraShakeDecayRate; }
    [[nodiscard]] glm::vec2 WeaponAimDistortionParameter() const noexcept {
        return {data->xAimDistortionParam, data->yAimDistortionParam};
    }
    [[nodiscard]] glm::vec2 AimWeaponAimDistortionParameter() const noexcept {
        return {data->xAimAimDistortionParam, data->yAimAimDistortionParam};
    }
    /// Mounted attachment id per slot (-1 none); the very array of the catalogue entry.
    [[nodiscard]] const std::vector<int>& PluggablePartIds() const noexcept { return data->defaultPluggablePartIds; }
    /// Bought flag per slot; the very array of the catalogue entry.
    [[nodiscard]] const std::vector<bool>& PurchasedPluggableParts() const noexcept {
        return data->isPurchasedAttachmentIDs;
    }

protected:
    WeaponInfo* data;
    double m_NextFireTime = 0.0;
    bool m_LastAimingStatus = false;
    bool m_Reloading = false;
    bool m_Aiming = false;
    bool m_Firing = false;
    int m_RemainingBulletCount = 0;
    int m_ConsecutiveBulletCount = 0;
};

/// Trace form: {"Weapon": weapon id}.
void WriteTraceValue(TraceWriter& writer, const Weapon& weapon);

} // namespace bulwark
