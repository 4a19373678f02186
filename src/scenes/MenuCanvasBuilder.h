#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the main menu screen "MENU_CANVAS" (its phone and tablet variants) into `scene` and makes
/// it the UI manager's starting canvas: the game's title, play (disabled until the stage map is
/// wired), settings, and the player's money.
void BuildMenuCanvas(engine::Scene& scene);

} // namespace bulwark
