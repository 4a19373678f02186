#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

namespace bulwark {

/// Gives `object` the turret model `mesh` in the palette `material` (TurretModel::Build). A name
/// the models lack is logged as an error naming `owner`, and the object keeps its look.
/// Returns whether the object was styled.
bool StyleTurretObject(engine::SceneObject& object, std::string_view mesh, std::string_view material,
                       std::string_view owner);

} // namespace bulwark
