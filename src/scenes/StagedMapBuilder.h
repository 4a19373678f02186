#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// The name the map scene is loaded under.
inline constexpr const char* STAGED_MAP_SCENE = "StagedMap";

/// Fills the map scene: ground, base, the sun, the stage map layout (platform with the battlefield,
/// statues, the menu camera object "MenuCamera" with its camera).
void BuildStagedMap(engine::Scene& scene);

} // namespace bulwark
