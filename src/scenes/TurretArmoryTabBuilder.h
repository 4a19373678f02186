#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

class UITurretArmoryEventMediator;

/// The armory's turret tab: a nested canvas stretched over `parent` (the armory's tab area),
/// closed until the armory opens it. The store's turrets in a list on the left, the selected
/// one's description on the right.
UITurretArmoryEventMediator& BuildTurretArmoryTab(engine::Scene& scene, engine::SceneObject& parent);

} // namespace bulwark
