#pragma once

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace bulwark {

/// Name of the health bars' canvas object.
inline constexpr const char* ZOMBIE_HEALTH_BARS_OBJECT = "ZombieHealthBars";

/// Adds the enemies' health bars to `scene`: a canvas of their own, drawn just under the play HUD,
/// with a fixed set of bars (UIZombieHealthBar over a gradual fill bar) placed through
/// `playerCamera`, and the ZombieHealthBarController that hands them out.
void BuildZombieHealthBars(engine::Scene& scene, engine::Camera& playerCamera);

} // namespace bulwark
