#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class Scene;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The name of every language of the text table, each in its own language, by Language value.
[[nodiscard]] std::vector<std::string> LanguageOptions();

/// Fills the settings window `window` with its panel: the sound, music and ambiance switches,
/// the look sensitivity slider and the language choice, each bound to its setting's event, and
/// a back button, which it returns.
engine::Button& BuildSettingsWindowContent(engine::SceneObject& window);

/// Adds the settings screen "SETTINGS_CANVAS" with its window "SETTINGS_WINDOW"; its back button
/// goes back to the screen it was opened from.
void BuildSettingsCanvas(engine::Scene& scene);

} // namespace bulwark
