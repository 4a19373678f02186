#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

class UIWeapon3DViewer;

/// Fills `area` (a UI element of the weapon tab) with the preview picture; the model and its
/// camera live in `scene`, away from everything else. The preview starts hidden.
UIWeapon3DViewer& BuildWeapon3DViewer(engine::Scene& scene, engine::SceneObject& area);

} // namespace bulwark
