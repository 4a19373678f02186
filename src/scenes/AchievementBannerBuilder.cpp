#include "scenes/AchievementBannerBuilder.h"

#include "ui/PrizeSlot.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UILocalizedText.h"
#include "ui/UITheme.h"
#include "ui/UIWidgets.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace bulwark {

namespace {

using engine::Vec2;

// Over the popups (50), whose claims may unlock an achievement; under the sponsor card (60) and
// the fades and loading screens (900+).
constexpr int SORTING_ORDER = 55;

// Layout in canvas units of the 1280 × 720 reference: a strip across the top centre, over the
// HUD's countdown and clear of the buttons under it; the icon on the left, the title and the
// description beside it, the prizes on the right (the first one rightmost; the campaign's bundles
// have two parts), two lines of description. Narrow enough to leave the HUD's money pill free
// at 4:3 but for its rounded end.
constexpr Vec2 BANNER_SIZE{460.0f, 120.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 LEFT{0.0f, 0.5f};
constexpr Vec2 RIGHT{1.0f, 0.5f};
constexpr float EDGE = UITheme::SPACING * 0.75f;
constexpr float ICON_SIZE = 72.0f;
constexpr int PRIZE_SLOT_COUNT = 2;
constexpr float PRIZE_SIZE = 52.0f;
constexpr float PRIZE_GAP = 8.0f;
constexpr float PRIZES_WIDTH = PRIZE_SLOT_COUNT * PRIZE_SIZE + (PRIZE_SLOT_COUNT - 1) * PRIZE_GAP;
constexpr float TEXT_LEFT = EDGE + ICON_SIZE + EDGE;
constexpr float TEXT_WIDTH = BANNER_SIZE.x - TEXT_LEFT - EDGE - PRIZES_WIDTH - EDGE;
constexpr float TITLE_HEIGHT = 28.0f;
constexpr float DESCRIPTION_HEIGHT = BANNER_SIZE.y - 2.0f * EDGE - TITLE_HEIGHT;

} // namespace

UIAchievementNotification& BuildAchievementBanner(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("AchievementBannerCanvas");
    widgets::RootCanvas(root, SORTING_ORDER);
    engine::SceneObject& banner =
        widgets::Element(root, "AchievementBanner", TOP_CENTER, {0.0f, -UITheme::PADDING}, BANNER_SIZE);
    auto& group = banner.AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& notification = banner.AddComponent<UIAchievementNotification>();
    notification.m_CanvasGroup = &group;
    notification.m_BGImage = &widgets::Sliced(banner, "PanelBackground", UITheme::PANEL);
    widgets::Sliced(widgets::Stretched(banner, "Border"), "PanelBorder", UITheme::ACCENT);

    notification.m_AchievementIcon = &widgets::Icon(banner, "AchievementIcon", "AchievementKill", LEFT, {EDGE, 0.0f},
                                                    {ICON_SIZE, ICON_SIZE});
    engine::SceneObject& title =
        widgets::Element(banner, "AchievementTitle", TOP_LEFT, {TEXT_LEFT, -EDGE}, {TEXT_WIDTH, TITLE_HEIGHT});
    widgets::LocalizedLabel(title, "achievement_banner.title", UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft,
                            UITheme::ACCENT);
    notification.m_AchievementTitle = title.GetComponent<engine::Text>();
    notification.m_AchievementDescription =
        &widgets::Paragraph(widgets::Element(banner, "AchievementDescription", TOP_LEFT, {TEXT_LEFT, -(EDGE + TITLE_HEIGHT)},
                                             {TEXT_WIDTH, DESCRIPTION_HEIGHT}),
                            UITheme::BODY_SIZE, engine::TextAnchor::UpperLeft);

    for (int i = 0; i < PRIZE_SLOT_COUNT; ++i) {
        const float x = -(EDGE + static_cast<float>(i) * (PRIZE_SIZE + PRIZE_GAP));
        notification.m_PrizeSlots.push_back(
            PrizeSlot::Build(banner, "PrizeSlot" + std::to_string(i), RIGHT, {x, 0.0f}, PRIZE_SIZE));
    }
    return notification;
}

} // namespace bulwark
