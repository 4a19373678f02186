#pragma once

#include "combat/WeaponEnums.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace bulwark {

class Weapon;

/// The procedural models of the first-person view: a gun per weapon (receiver, barrel, stock,
/// magazine, grip, fore-end, shaped by its class group and sized to reach its muzzle point),
/// attachments as parts, and the bones of the arms.
class GunModel {
public:
    GunModel() = delete;

    /// Shapes the parts under `modelRoot` (made on first use, on `layer`) for `weapon`.
    static void Dress(engine::SceneObject& modelRoot, const Weapon& weapon, int layer);
    /// The mesh and material of an attachment of `type` mounted in its slot.
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> AttachmentMesh(WeaponAttachmentType type);
    [[nodiscard]] static engine::Material AttachmentMaterial(WeaponAttachmentType type);
    /// A unit box, shared by every part (scaled by its object).
    [[nodiscard]] static const std::shared_ptr<const engine::Mesh>& UnitBox();
    /// A unit cylinder along Z (diameter 1, length 1), shared.
    [[nodiscard]] static const std::shared_ptr<const engine::Mesh>& UnitCylinderZ();
};

} // namespace bulwark
