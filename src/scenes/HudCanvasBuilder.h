#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Builds the play screen "HUD_CANVAS" into `scene` (after the character): the wave text, the
/// countdown, the zombies left, the base health with its repair button, the money, the weapon
/// panel, the fire, aim and reload buttons, the pause button, the proceed and claim buttons, the
/// notifications, the game-over window and the coin flight, with the phone and tablet layouts of
/// the device-dependent readouts; and the crosshairs, the scope overlay and lens and the joystick.
void BuildHudCanvas(engine::Scene& scene);

} // namespace bulwark
