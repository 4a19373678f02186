#pragma once

namespace engine {
class Scene;
}

namespace bulwark {

class UIAchievementNotification;

/// Builds the unlocked-achievement banner into `scene`: "AchievementBanner", top centre on its own
/// root canvas "AchievementBannerCanvas" over the menus, the HUD and the popups (under the sponsor
/// card and the loading screens); it takes no touches and stays hidden until an achievement is
/// unlocked.
UIAchievementNotification& BuildAchievementBanner(engine::Scene& scene);

} // namespace bulwark
