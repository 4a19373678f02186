#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

class UIPopupManager;

/// Builds "PopupCanvas": a canvas of its own over every screen (and under loading screens and
/// fades) with the popup manager, its full-screen blocker, one popup per PopupType from
/// NOTIFICATION to PURCHASE and the statistics panel. The canvas is always enabled; the manager
/// hides what is not asked for.
UIPopupManager& BuildPopupCanvas(engine::Scene& scene);

} // namespace bulwark
