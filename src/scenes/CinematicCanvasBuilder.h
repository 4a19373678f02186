#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the empty screen "DUMMY_CANVAS" into `scene`: the cinematics switch to it so that no
/// other screen shows while the map or a boss is filmed.
void BuildCinematicCanvas(engine::Scene& scene);

} // namespace bulwark
