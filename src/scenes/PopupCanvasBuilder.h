#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

class RatePopupController;
class UIPopupManager;

/// Builds "PopupCanvas": a canvas of its own over every screen (and under loading screens and
/// fades) with the popup manager, its full-screen blocker, one popup per PopupType from
/// NOTIFICATION to PURCHASE and the statistics panel. The canvas is always enabled; the manager
/// hides what is not asked for.
UIPopupManager& BuildPopupCanvas(engine::Scene& scene);

/// Builds "RatePopupCanvas": the rating prompt on a canvas of its own, over the popups: a dim that
/// closes it when tapped, and a panel with a title, a question, five stars, cancel and submit.
/// Hidden until shown.
RatePopupController& BuildRatePopupCanvas(engine::Scene& scene);

} // namespace bulwark
