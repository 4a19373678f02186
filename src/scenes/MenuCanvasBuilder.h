#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the main menu screen "MENU_CANVAS" (its phone and tablet variants) into `scene` and makes
/// it the UI manager's starting canvas: the game's title, play (the selected stage), settings, quit,
/// the player's money, and the stage indicators over the map on a canvas of their own.
void BuildMenuCanvas(engine::Scene& scene);

} // namespace bulwark
