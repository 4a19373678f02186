#pragma once

#include "weapons/WeaponAttachment.h"

namespace bulwark {

class WeaponInfo;

/// A sight: besides its placement it changes the aiming pose, the aim point, the fire handler and
/// the field of view of the weapon it is mounted on.
class WeaponAimAttachment final : public WeaponAttachment {
public:
    /// The aiming pose with this sight on one weapon: arm bones and the gun's placement.
    struct WeaponAimTransformationInfo {
        std::vector<TransformationInfo> leftArmTransformationInfos;
        std::vector<TransformationInfo> rightArmTransformationInfos;
        TransformationInfo weaponTransformationInfo;
        static WeaponAimTransformationInfo FromJson(engine::JsonReader& reader);
    };

    /// Default reticle scale, divided by `crosshairScaleDivider`.
    static constexpr glm::vec3 defaultCrosshairScale{1.0f, 1.0f, 1.0f};

    [[nodiscard]] int WeaponCameraFovChange() const noexcept { return weaponCameraFovChange; }
    [[nodiscard]] int CameraFovChange() const noexcept { return cameraFovChange; }
    [[nodiscard]] WeaponAimAttachmentClass AimAttachmentClass() const noexcept { return aimAttachmentClass; }
    /// The aiming pose on `weaponID`, or nullptr when the sight does not fit it.
    [[nodiscard]] const WeaponAimTransformationInfo* AimPoseOn(int weaponID) const;

    void Init() override;
    /// Places the slot, then sets the aiming pose, the gun's placement, the fire handler, the aim
    /// point, the reticle, the scope camera and the field-of-view narrowing.
    void Equip(AttachmentMount& mount, engine::Transform& equipmentTransform) const override;
    /// Copies this sight's aiming pose on the entry (arm bones, gun placement) into its live fields.
    void ApplyAimPose(WeaponInfo& info) const;
    /// Sets the entry's live field-of-view narrowing to this sight's.
    void ApplyFieldOfView(WeaponInfo& info) const;
    /// Red-dot sights move the red-dot reticle to the replacement aim point.
    void SetCrosshairPosition(engine::Transform& crosshairTransform) const;
    /// Reticle at the replacement aim point, scaled by 1 / `crosshairScaleDivider`.
    void AlignTransformToAttachment(engine::Transform& transform) const override;

    [[nodiscard]] std::unique_ptr<WeaponAttachment> Clone() const override;

    std::vector<WeaponAimTransformationInfo> weaponAimTransformationInfoOnWeapon; ///< parallel to supportedWeaponIDS
    glm::vec3 replacementAimPosition{0.0f};
    glm::vec3 reticlePosition{0.0f};
    glm::vec3 reticleRotation{0.0f};
    glm::vec3 scopeCameraPosition{0.0f};
    WeaponAimAttachmentClass aimAttachmentClass = WeaponAimAttachmentClass::GENERIC;
    int weaponCameraFovChange = 0;
    int cameraFovChange = 0;
    float crosshairScaleDivider = 400.0f;
    std::map<int, WeaponAimTransformationInfo> weaponIDToAimTransformationInfoMap; ///< built by Init

private:
    WeaponAimAttachment() = default;
    WeaponAimAttachment(const WeaponAimAttachment&) = default;

    friend struct WeaponAttachmentAsset;
};

} // namespace bulwark
