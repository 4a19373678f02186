#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

/// Sort orders of the full-screen overlays: the fade of the cinematics above every screen and
/// popup, the loading screen above everything.
inline constexpr int SCREEN_FADER_SORTING_ORDER = 900;
inline constexpr int LOADING_SCREEN_SORTING_ORDER = 1000;

/// Adds the loading screen "LoadingCanvas" (shown from the first frame until the start-up's
/// loading ends) and the screen fade "ScreenFaderCanvas", each on its own root canvas.
void BuildLoadingScreens(engine::Scene& scene);

} // namespace bulwark
