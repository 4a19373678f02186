#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the turret placement screen "INVENTORY_CANVAS" into `scene`: its window
/// "TURRET_PLACEMENT_WINDOW" (the turret store, the bought turrets to drag onto the slots, upgrade
/// and sell for the tapped slot, a back button to the pause) and the purchase and upgrade windows.
void BuildTurretPlacementCanvas(engine::Scene& scene);

} // namespace bulwark
