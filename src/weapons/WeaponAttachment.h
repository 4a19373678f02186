#pragma once

#include "core/WeaponEnums.h"

#include "engine/resources/JsonReader.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace bulwark {

class Weapon;

/// What an attachment moves when it is mounted on the gun in view. The gun fills it from its own
/// parts; a field left null is not touched.
struct AttachmentMount {
    Weapon* weapon = nullptr;                       ///< the gun's current weapon
    engine::Transform* gun = nullptr;               ///< the gun itself
    engine::Transform* redDotCrosshair = nullptr;   ///< the red-dot reticle
    engine::Transform* aim = nullptr;               ///< the gun's aim point
    engine::Transform* reticle = nullptr;           ///< the scope reticle
    engine::Transform* scopeCamera = nullptr;       ///< the scope camera
    std::function<void(WeaponAimAttachmentClass)> initGunFire; ///< switches the gun's fire handler
};

/// One attachment of the catalogue (red-dot sight, iron sight, grip, scope): the slot it goes
/// into, the weapons it fits and its placement on each of them. Loaded from "WeaponAttachments/".
class WeaponAttachment {
public:
    /// A placement: local position and Euler angles in degrees.
    struct TransformationInfo {
        glm::vec3 position{0.0f};
        glm::vec3 eulerRotation{0.0f};
        static TransformationInfo FromJson(engine::JsonReader& reader);
        bool operator==(const TransformationInfo&) const = default;
    };

    /// Folder of the attachment assets under the resources.
    static constexpr std::string_view FOLDER = "WeaponAttachments/";

    /// Every attachment keyed by id (loads on first use; bad data throws naming the file).
    [[nodiscard]] static const std::map<int, WeaponAttachment*>& dict();
    /// The attachment with `id`, or nullptr.
    [[nodiscard]] static WeaponAttachment* Find(int id);
    /// Forgets the catalogue so the next use reads it again (tests).
    static void ClearCacheForTesting();

    virtual ~WeaponAttachment() = default;

    [[nodiscard]] int ID() const noexcept { return attachmentID; }
    [[nodiscard]] WeaponAttachmentType AttachmentType() const noexcept { return attachmentType; }
    [[nodiscard]] const std::string& AttachmentMesh() const noexcept { return attachmentMesh; }
    [[nodiscard]] const std::string& AttachmentMaterial() const noexcept { return attachmentMaterial; }
    /// Sights replace the aim point; grips do not.
    [[nodiscard]] bool IsAimReplacer() const noexcept { return attachmentType != WeaponAttachmentType::GRIP; }
    /// This attachment's placement on `weaponID`, or nullptr when it does not fit it.
    [[nodiscard]] const TransformationInfo* PlacementOn(int weaponID) const;

    /// Builds the per-weapon lookups from the parallel lists.
    virtual void Init();
    /// Places the slot transform for the mount's current weapon (logs "Equipping <id>").
    virtual void Equip(AttachmentMount& mount, engine::Transform& equipmentTransform) const;
    /// Places `partTransform` at this attachment's placement on `weaponID` (nothing if it does not fit).
    void SetPartTransform(int weaponID, engine::Transform& partTransform) const;
    /// Aligns the red-dot reticle; a plain attachment leaves it where it is.
    virtual void AlignTransformToAttachment(engine::Transform& transform) const;

    [[nodiscard]] virtual std::unique_ptr<WeaponAttachment> Clone() const;

    std::int32_t attachmentID = 0;
    WeaponAttachmentType attachmentType = WeaponAttachmentType::GRIP;
    std::vector<int> supportedWeaponIDS;
    std::vector<TransformationInfo> transformationInfoOnWeapon; ///< parallel to supportedWeaponIDS
    std::string attachmentMesh;
    std::string attachmentMaterial;
    std::map<int, TransformationInfo> weaponIDToTransformationInfoMap; ///< built by Init

protected:
    WeaponAttachment() = default;
    WeaponAttachment(const WeaponAttachment&) = default;
    WeaponAttachment& operator=(const WeaponAttachment&) = default;

    /// Reads the fields every attachment has; the caller checks the list lengths.
    void ReadCommon(engine::JsonReader& reader);

    friend struct WeaponAttachmentAsset;
};

/// The data-file form of an attachment: sights become `WeaponAimAttachment`s, grips plain ones.
struct WeaponAttachmentAsset {
    std::shared_ptr<WeaponAttachment> attachment;
    static WeaponAttachmentAsset FromJson(engine::JsonReader& reader);
};

} // namespace bulwark
