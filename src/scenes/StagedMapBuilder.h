#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// The name the map scene is loaded under.
inline constexpr const char* STAGED_MAP_SCENE = "StagedMap";

/// Fills the map scene: ground, base and the menu camera object "MenuCamera".
void BuildStagedMap(engine::Scene& scene);

} // namespace bulwark
