#pragma once

#include "core/WeaponEnums.h"
#include "weapons/WeaponInfo.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace bulwark {

/// The models of the first-person view: a gun per weapon (receiver, barrel, stock, magazine, grip,
/// fore-end, sights, shaped by its class group's `GunShape` and sized to reach its muzzle point),
/// attachments as parts, and the bones of the arms. Shapes and finishes are the data files of
/// `Resources/Models/Guns/`, `Models/Arms.json` and `Models/Attachments.json`, read on first use;
/// bad data throws a `ResourceError` naming file and field.
class GunModel {
public:
    GunModel() = delete;

    /// The arms rig's local position below the view camera when shown: the aiming eye the gun's
    /// sights are lined up for.
    static constexpr float ARMS_SHOWN_Y = 0.07308483f;
    static constexpr float ARMS_SHOWN_Z = -0.0472641f;

    /// Reads every gun shape, the arms and the attachment finishes now (at start-up, so bad data stops
    /// the start); later calls find them read.
    static void Load();

    /// Shapes the parts under `modelRoot` (made on first use, on `layer`) for `weapon`. The model is
    /// pitched so that its sights lie on the line from the aiming eye to the weapon's aim target.
    static void Dress(engine::SceneObject& modelRoot, const WeaponInfo& weapon, int layer);
    /// Gives arm bone `bone` (an `ArmPart` index) of the left or right arm its mesh child "Mesh",
    /// which runs along the bone's forward axis and is stretched to the bone's length by the rig.
    static void DressArmBone(engine::SceneObject& bone, int part, int layer);
    /// Gives the attachment slot `slot` of `type` its mesh child "Mesh" (on `layer`): the attachment's
    /// shape and finish at the slot's size. The slot shows it while the attachment is mounted.
    static void DressAttachmentSlot(engine::SceneObject& slot, WeaponAttachmentType type, int layer);
    /// Places `part`, an extra part of the gun made by the caller, as `data` says, as a box of the
    /// gun's plain steel.
    static void PlaceExtraPart(engine::SceneObject& part, const WeaponInfo::WeaponPart& data);
    /// The mesh and material of an attachment of `type` mounted in its slot.
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> AttachmentMesh(WeaponAttachmentType type);
    [[nodiscard]] static engine::Material AttachmentMaterial(WeaponAttachmentType type);
    /// A unit box, shared by every part (scaled by its object).
    [[nodiscard]] static const std::shared_ptr<const engine::Mesh>& UnitBox();
    /// A unit cylinder along Z (diameter 1, length 1), shared.
    [[nodiscard]] static const std::shared_ptr<const engine::Mesh>& UnitCylinderZ();
};

} // namespace bulwark
