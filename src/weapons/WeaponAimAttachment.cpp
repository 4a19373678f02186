/*
 * Mounts a sight on a weapon by writing its stored numbers into the weapon's live WeaponInfo entry
 * and into the transforms of the gun in view. Init must run first: it turns the parallel lists
 * into a lookup by weapon id, and until then AimPoseOn finds nothing. Equip lets the base class
 * place the slot, copies the pose into the entry, and then moves the gun from the entry's updated
 * fields. Mount parts that are null are skipped, and a weapon without a pose here keeps its
 * current one.
 */
#include "weapons/WeaponAimAttachment.h"

#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace bulwark {

namespace {

// Copies up to the shorter length and never resizes the target: with 3 source bones and 2 target
// bones, 2 are written, and with 1 source bone the second target keeps its old value.
void CopyPose(const std::vector<WeaponAttachment::TransformationInfo>& from,
              std::vector<WeaponInfo::BodyTransformation>& to) {
    const std::size_t count = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < count; ++i) {
        to[i].position = from[i].position;
        to[i].rotation = from[i].eulerRotation;
    }
}

} // namespace

WeaponAimAttachment::WeaponAimTransformationInfo
WeaponAimAttachment::WeaponAimTransformationInfo::FromJson(engine::JsonReader& reader) {
    WeaponAimTransformationInfo info;
    info.leftArmTransformationInfos =
        reader.Optional<std::vector<TransformationInfo>>("leftArmTransformationInfos", {});
    info.rightArmTransformationInfos =
        reader.Optional<std::vector<TransformationInfo>>("rightArmTransformationInfos", {});
    // The arm lists may be absent and then move no bones, but the gun's placement has to be in the
    // data.
    info.weaponTransformationInfo = reader.Required<TransformationInfo>("weaponTransformationInfo");
    return info;
}

const WeaponAimAttachment::WeaponAimTransformationInfo* WeaponAimAttachment::AimPoseOn(int weaponID) const {
    const auto found = weaponIDToAimTransformationInfoMap.find(weaponID);
    return found != weaponIDToAimTransformationInfoMap.end() ? &found->second : nullptr;
}

void WeaponAimAttachment::Init() {
    WeaponAttachment::Init();
    // Clearing first lets Init run again after the lists change without keeping entries for
    // dropped weapons.
    weaponIDToAimTransformationInfoMap.clear();
    for (std::size_t i = 0; i < supportedWeaponIDS.size(); ++i) {
        // Indexing by i relies on the length check made at load. If a weapon id is listed twice,
        // the later pose wins.
        weaponIDToAimTransformationInfoMap[supportedWeaponIDS[i]] = weaponAimTransformationInfoOnWeapon[i];
    }
}

void WeaponAimAttachment::ApplyAimPose(WeaponInfo& info) const {
    if (const WeaponAimTransformationInfo* pose = AimPoseOn(info.ID())) {
        CopyPose(pose->leftArmTransformationInfos, info.aimLeftArmTransformation);
        CopyPose(pose->rightArmTransformationInfos, info.aimRightArmTransformation);
        info.aimWeaponPosition = pose->weaponTransformationInfo.position;
        info.aimWeaponRotation = pose->weaponTransformationInfo.eulerRotation;
    }
}

void WeaponAimAttachment::ApplyFieldOfView(WeaponInfo& info) const {
    info.aimFovChange = static_cast<float>(cameraFovChange);
    info.weaponFovChange = static_cast<float>(weaponCameraFovChange);
}

void WeaponAimAttachment::Equip(AttachmentMount& mount, engine::Transform& equipmentTransform) const {
    WeaponAttachment::Equip(mount, equipmentTransform);
    // The base call also returns early without a weapon, so nothing on the mount has been changed
    // at this point.
    if (mount.weapon == nullptr) {
        return;
    }
    WeaponInfo& info = mount.weapon->GetWeaponInfo();
    ApplyAimPose(info);
    // The pose is looked up again because the entry's aim fields may still hold another pose when
    // this sight has none for the weapon.
    if (mount.gun != nullptr && AimPoseOn(info.ID()) != nullptr) {
        mount.gun->SetLocalPosition(info.aimWeaponPosition);
        mount.gun->SetLocalEulerAngles(info.aimWeaponRotation);
    }
    // Calling an empty std::function throws, so the handler switch is optional like the pointers.
    if (mount.initGunFire) {
        mount.initGunFire(aimAttachmentClass);
    }
    if (mount.redDotCrosshair != nullptr) {
        SetCrosshairPosition(*mount.redDotCrosshair);
    }
    if (mount.aim != nullptr) {
        mount.aim->SetLocalPosition(replacementAimPosition);
    }
    if (mount.reticle != nullptr) {
        mount.reticle->SetLocalPosition(reticlePosition);
        mount.reticle->SetLocalEulerAngles(reticleRotation);
    }
    if (mount.scopeCamera != nullptr) {
        mount.scopeCamera->SetLocalPosition(scopeCameraPosition);
    }
    // Applied even when the sight has no pose for this weapon.
    ApplyFieldOfView(info);
}

void WeaponAimAttachment::SetCrosshairPosition(engine::Transform& crosshairTransform) const {
    if (attachmentType == WeaponAttachmentType::RED_DOT) {
        crosshairTransform.SetLocalPosition(replacementAimPosition);
    }
}

void WeaponAimAttachment::AlignTransformToAttachment(engine::Transform& transform) const {
    transform.SetLocalPosition(replacementAimPosition);
    // With the default divider of 400 each axis becomes 1 / 400 = 0.0025. Loading rejects a
    // divider of 0, so the division stays finite.
    transform.SetLocalScale(defaultCrosshairScale / crosshairScaleDivider);
}

std::unique_ptr<WeaponAttachment> WeaponAimAttachment::Clone() const {
    // Plain new is used because std::make_unique cannot reach the private copy constructor.
    return std::unique_ptr<WeaponAttachment>(new WeaponAimAttachment(*this));
}

} // namespace bulwark
