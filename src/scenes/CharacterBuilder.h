#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

/// Fills the player object "Char" (with its "FPSCamera/WeaponCamera") in place: the character and
/// its shooting, movement and desktop controls, the view and weapon cameras, the arms rig with
/// its 18 bones per arm, the gun with its parts, fire handlers, scope camera and muzzle; and adds
/// the enemies' health bars to `scene`. The play HUD (`BuildHudCanvas`) shows the scope camera's
/// picture.
void BuildCharacter(engine::Scene& scene, engine::SceneObject& character);

} // namespace bulwark
