#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// A stand-in battlefield (ground, a wall of the base, obstacles, a camera and the sun) that shows
/// the renderer at work until the game's own scenes take over.
void BuildPlaceholderScene(engine::Scene& scene);

} // namespace bulwark
