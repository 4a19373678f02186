#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

class UIWeapon3DViewer;
class UIWeaponArmoryEventMediator;

/// What the armory frame keeps of its weapon tab.
struct WeaponArmoryTab {
    UIWeaponArmoryEventMediator& mediator;
    UIWeapon3DViewer* viewer; ///< the preview, or nullptr without one
};

/// The weapon tab: a nested canvas stretched over `parent` (the frame's tab area), closed until
/// opened. Its controls are "ClassBackwardButton", "ClassForwardButton", "WeaponClassSlot0".."5",
/// "WeaponSlot0".."9" and the item panel "WeaponItemDescription".
WeaponArmoryTab BuildWeaponArmoryTab(engine::Scene& scene, engine::SceneObject& parent);

} // namespace bulwark
