#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Fills the root scene: the bootstrap object "Managers" with its managers, the player object
/// "Char" with "FPSCamera/WeaponCamera", and the settings component. Also registers the builder of
/// the map scene "StagedMap" with the running engine.
void BuildRootScene(engine::Scene& scene);

} // namespace bulwark
