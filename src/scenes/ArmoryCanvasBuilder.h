#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the armory screen "ARMORY_CANVAS" into `scene`: a header of back (resume in a stage),
/// the weapon and turret tabs and the money; the open tab in "TabArea"; a footer of the turret
/// placement, settings and leaving the stage after a question. The menu opens it between stages,
/// a pause during one.
void BuildArmoryCanvas(engine::Scene& scene);

} // namespace bulwark
