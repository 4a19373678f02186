#include "scenes/TrophyCanvasBuilder.h"

#include "progression/DailyTask.h"
#include "ui/CanvasSignatures.h"
#include "ui/TrophyTabs.h"
#include "ui/UIAchievementCanvas.h"
#include "ui/UIAchievementSlot.h"
#include "ui/UIBackButton.h"
#include "ui/UIBouncingButton.h"
#include "ui/UIDailyTaskCanvas.h"
#include "ui/UIDynamicGradualFillBar.h"
#include "ui/UILocalizedText.h"
#include "ui/UIMoneyCounter.h"
#include "ui/UIProgressBar.h"
#include "ui/UITheme.h"
#include "ui/UITrophyCanvas.h"
#include "ui/UIVerticalTabbedWindow.h"
#include "ui/UIVerticalTabbedWindowOption.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>

namespace bulwark {

namespace {

using engine::Vec2;

// One screen shows at a time; the trophy screen draws where the menu does.
constexpr int TROPHY_SORTING_ORDER = 10;

constexpr Vec2 LEFT{0.0f, 0.5f};
constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 RIGHT{1.0f, 0.5f};
constexpr Vec2 TOP_LEFT{0.0f, 1.0f};
constexpr Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr Vec2 BOTTOM_LEFT{0.0f, 0.0f};

constexpr int ACHIEVEMENT_SLOT_COUNT = 8;
constexpr int PRIZE_SLOT_COUNT = 3;

// The header band, the tab column under it on the left and the tab area beside the column. From
// 1108 wide (4:3) to 623 high (21:9): a tab area of at least 840 × 511.
constexpr float HEADER_HEIGHT = 80.0f;
constexpr float HEADER_BUTTON_HEIGHT = 64.0f;
constexpr float EDGE = UITheme::SPACING;
constexpr float BACK_WIDTH = 200.0f;
constexpr float TITLE_WIDTH = 480.0f;
constexpr float TAB_COLUMN_WIDTH = 220.0f;
constexpr float TAB_HEIGHT = 96.0f;
constexpr float TAB_ICON_SIZE = 48.0f;
constexpr float TAB_STRIP_WIDTH = 6.0f;
constexpr float TAB_CAPTION_HEIGHT = 36.0f;

// A list row: the icon, the name over the description over the progress, the prizes and the
// claim button (or the finished mark) on the right.
constexpr float ROW_HEIGHT = 110.0f;
constexpr float ROW_PADDING = 12.0f;
constexpr float ROW_ICON_SIZE = 80.0f;
constexpr float NAME_HEIGHT = 34.0f;
constexpr float DESCRIPTION_HEIGHT = 30.0f;
constexpr float PROGRESS_HEIGHT = 18.0f;
constexpr float PROGRESS_TEXT_WIDTH = 110.0f;
constexpr float PRIZE_SIZE = 64.0f;
constexpr float PRIZE_GAP = 8.0f;
constexpr Vec2 CLAIM_SIZE{150.0f, 64.0f};
constexpr float CHECK_SIZE = 40.0f;
constexpr float ROW_RIGHT = ROW_PADDING + CLAIM_SIZE.x + UITheme::SPACING +
                            PRIZE_SIZE * PRIZE_SLOT_COUNT + PRIZE_GAP * (PRIZE_SLOT_COUNT - 1) + UITheme::SPACING;
constexpr float ROW_LEFT = ROW_PADDING + ROW_ICON_SIZE + UITheme::SPACING;

// The daily tab's band above its list: the bar with its title and claim, and the countdown.
constexpr float DAILY_BAND_HEIGHT = 100.0f;
constexpr float DAILY_TITLE_HEIGHT = 34.0f;
constexpr float DAILY_BAR_HEIGHT = 28.0f;
constexpr Vec2 BAR_CLAIM_SIZE{160.0f, 64.0f};
constexpr float COUNTDOWN_WIDTH = 190.0f;
constexpr float DIGITS_WIDTH = 46.0f;
constexpr float COLON_WIDTH = 14.0f;

// An element stretched over its parent but for `left`, `right`, `top` and `bottom` units.
engine::SceneObject& Inset(engine::SceneObject& parent, std::string_view name, float left, float right, float top,
                           float bottom) {
    engine::SceneObject& object = widgets::Stretched(parent, name);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta({-(left + right), -(top + bottom)});
    rect.SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    return object;
}

// Spans `object` (anchored at the height `edge` of its parent: 1 the top, 0.5 the middle, 0 the
// bottom) across its parent's width, `height` high, `offset` in from that edge.
engine::SceneObject& SpanWidth(engine::SceneObject& object, float edge, float height, float offset = 0.0f) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, edge > 0.5f ? -offset : offset});
    return object;
}

// A full-width strip of `parent` along the edge `edge` (see SpanWidth).
engine::SceneObject& Strip(engine::SceneObject& parent, std::string_view name, float edge, float height,
                           float offset = 0.0f) {
    return SpanWidth(widgets::Stretched(parent, name), edge, height, offset);
}

// The band across the top: a panel of its own with a rule under it.
engine::SceneObject& BuildHeader(engine::SceneObject& window, UITrophyCanvas& canvas, engine::Canvas& drawing) {
    engine::SceneObject& header = Strip(window, "TrophyHeader", 1.0f, HEADER_HEIGHT);
    widgets::Fill(header, UITheme::PANEL, true);
    widgets::Fill(Strip(header, "Rule", 0.0f, UITheme::BORDER), UITheme::PANEL_BORDER);

    engine::Button& back = widgets::TextButton(header, "TrophyBackButton", "trophy.back", LEFT, {EDGE, 0.0f},
                                               {BACK_WIDTH, HEADER_BUTTON_HEIGHT}, widgets::ButtonStyle::Secondary);
    back.GetSceneObject().AddComponent<UIBackButton>();

    widgets::LocalizedLabel(widgets::Element(header, "TrophyTitle", CENTER, {0.0f, 0.0f}, {TITLE_WIDTH, HEADER_HEIGHT}),
                            "trophy.title", UITheme::TITLE_SIZE, engine::TextAnchor::MiddleCenter, UITheme::ACCENT);

    engine::SceneObject& money = widgets::MoneyCounter(header, "TrophyMoney", RIGHT, {-EDGE, 0.0f});
    // One layout for both device classes: a placement for each, the other device's stays idle.
    for (const bool tablet : {false, true}) {
        UIMoneyCounter::AddTo<UIMenuMoneyCounter>(money, drawing).m_IsForTablet = tablet;
    }
    canvas.m_WalletTransform = money.Find("Coin");
    return header;
}

// A tab of the column: the picture over the caption, the selected look a lighter background and
// an accent strip along the column's outer edge, both under the picture and the caption.
void BuildTab(engine::SceneObject& column, UIVerticalTabbedWindow& tabs, TrophyTabs tab, std::string_view name,
              std::string_view picture, std::string key) {
    const int index = static_cast<int>(tab);
    engine::SceneObject& object =
        widgets::Element(column, name, TOP_LEFT, {0.0f, -static_cast<float>(index) * (TAB_HEIGHT + UITheme::SPACING)},
                         {TAB_COLUMN_WIDTH, TAB_HEIGHT});
    engine::Image& background = widgets::Sliced(object, "ButtonBackground", UITheme::TAB_INACTIVE, true);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    button.SetColors(UITheme::BUTTON_COLORS);
    auto& option = object.AddComponent<UIVerticalTabbedWindowOption>();
    option.m_SelectedBackground =
        &widgets::Sliced(widgets::Stretched(object, "SelectedBackground"), "ButtonBackground", UITheme::PANEL_RAISED);
    option.m_SelectedStrip = &widgets::Fill(
        widgets::Element(object, "SelectedStrip", LEFT, {0.0f, 0.0f}, {TAB_STRIP_WIDTH, TAB_HEIGHT - UITheme::SPACING}),
        UITheme::ACCENT);
    widgets::Icon(object, "Icon", picture, TOP_CENTER, {0.0f, -UITheme::SPACING * 0.5f}, {TAB_ICON_SIZE, TAB_ICON_SIZE});
    widgets::LocalizedLabel(widgets::Element(object, "Label", {0.5f, 0.0f}, {0.0f, UITheme::SPACING * 0.25f},
                                             {TAB_COLUMN_WIDTH - UITheme::SPACING, TAB_CAPTION_HEIGHT}),
                            std::move(key), UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter);
    tabs.BindTabButton(button, index);
    tabs.m_TabOptions.emplace_back(option);
}

// A row of a list, `name` "AchievementSlot3", "DailyTaskSlot0": what fills it is the entry's.
UIAchievementSlot& BuildSlot(engine::SceneObject& content, std::string name) {
    engine::SceneObject& row = widgets::Element(content, name, TOP_CENTER, {0.0f, 0.0f}, {0.0f, ROW_HEIGHT});
    row.AddComponent<engine::LayoutElement>().SetPreferredSize(engine::RectTransform::Axis::Vertical, ROW_HEIGHT);
    widgets::Sliced(row, "ButtonBackground", UITheme::PANEL_RAISED);
    auto& slot = row.AddComponent<UIAchievementSlot>();
    slot.m_AchievementIcon =
        &widgets::Fill(widgets::Element(row, "AchievementIcon", LEFT, {ROW_PADDING, 0.0f}, {ROW_ICON_SIZE, ROW_ICON_SIZE}),
                       UITheme::PICTURE_TINT);

    engine::SceneObject& texts = Inset(row, "AchievementTexts", ROW_LEFT, ROW_RIGHT, ROW_PADDING, ROW_PADDING);
    slot.m_AchievementNameText = &widgets::Label(Strip(texts, "AchievementName", 1.0f, NAME_HEIGHT),
                                                 UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft);
    slot.m_AchievementDescriptionText =
        &widgets::Label(Strip(texts, "AchievementDescription", 1.0f, DESCRIPTION_HEIGHT, NAME_HEIGHT),
                        UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft, UITheme::TEXT_MUTED);

    engine::SceneObject& progress = Strip(texts, "AchievementProgress", 0.0f, DESCRIPTION_HEIGHT);
    engine::SceneObject& barArea = Inset(progress, "AchievementProgressBarArea", 0.0f,
                                         PROGRESS_TEXT_WIDTH + UITheme::SPACING, 0.0f, 0.0f);
    UIProgressBar& bar = widgets::ProgressBar(barArea, "AchievementProgressBar", LEFT, {0.0f, 0.0f}, {0.0f, PROGRESS_HEIGHT});
    SpanWidth(bar.GetSceneObject(), 0.5f, PROGRESS_HEIGHT);
    slot.m_ProgressBar = &bar;
    engine::SceneObject& progressText = widgets::Element(progress, "AchievementProgressText", RIGHT, {0.0f, 0.0f},
                                                         {PROGRESS_TEXT_WIDTH, DESCRIPTION_HEIGHT});
    slot.m_AchievementProgressText = &widgets::Label(progressText, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleLeft);

    // Slot 0 next to the claim button, the further parts of a bundle to its left.
    for (int i = 0; i < PRIZE_SLOT_COUNT; ++i) {
        const float x = -(ROW_PADDING + CLAIM_SIZE.x + UITheme::SPACING + static_cast<float>(i) * (PRIZE_SIZE + PRIZE_GAP));
        slot.m_PrizeSlots.push_back(PrizeSlot::Build(row, "PrizeSlot" + std::to_string(i), RIGHT, {x, 0.0f}, PRIZE_SIZE));
    }

    engine::Button& claim = widgets::TextButton(row, "ClaimButton", "trophy.claim", RIGHT, {-ROW_PADDING, 0.0f},
                                                CLAIM_SIZE, widgets::ButtonStyle::Primary);
    slot.m_ClaimButton = &claim;
    slot.m_BounceComponent = &claim.GetSceneObject().AddComponent<UIBouncingButton>();

    // The finished mark sits left of its caption, both where the prizes and the claim were.
    engine::SceneObject& finish = widgets::Element(row, "AchievementFinishText", RIGHT, {-ROW_PADDING, 0.0f},
                                                   {CLAIM_SIZE.x + PRIZE_SIZE, CLAIM_SIZE.y});
    slot.m_FinishText = widgets::LocalizedLabel(finish, "trophy.finished", UITheme::BODY_SIZE,
                                                engine::TextAnchor::MiddleLeft, UITheme::SUCCESS)
                            .m_Text;
    widgets::Icon(finish, "ClaimCheck", "ClaimCheck", LEFT, {-(CHECK_SIZE + UITheme::SPACING * 0.5f), 0.0f},
                  {CHECK_SIZE, CHECK_SIZE});
    finish.SetActive(false);
    return slot;
}

// A nested canvas over the tab area: a tab, which the tab window opens and closes.
template <typename Tab>
Tab& BuildTabCanvas(engine::SceneObject& area, std::string_view name, std::string_view signature) {
    engine::SceneObject& object = widgets::Stretched(area, name);
    object.AddComponent<engine::Canvas>().SetEnabled(false);
    auto& tab = object.AddComponent<Tab>();
    tab.m_CanvasSignature = std::string(signature);
    return tab;
}

// The list of a tab: a scroll view over `viewport` with `count` rows named `prefix` + index.
std::vector<engine::Handle<UIAchievementSlot>> BuildList(engine::SceneObject& viewport, std::string_view prefix, int count) {
    engine::SceneObject& content = widgets::VerticalScrollList(viewport, UITheme::SPACING * 0.5f);
    std::vector<engine::Handle<UIAchievementSlot>> slots;
    for (int i = 0; i < count; ++i) {
        slots.emplace_back(BuildSlot(content, std::string(prefix) + std::to_string(i)));
    }
    return slots;
}

UIAchievementCanvas& BuildAchievementTab(engine::SceneObject& area) {
    auto& tab = BuildTabCanvas<UIAchievementCanvas>(area, "AchievementsCanvas", CanvasSignatures::ACHIEVEMENTS_CANVAS);
    engine::SceneObject& viewport = widgets::Stretched(tab.GetSceneObject(), "AchievementList");
    tab.m_AchievementSlots = BuildList(viewport, "AchievementSlot", ACHIEVEMENT_SLOT_COUNT);
    tab.m_LayoutTransform = viewport.Find("Content");
    tab.m_AchievementContentScrollBar = viewport.GetComponent<engine::ScrollRect>();
    return tab;
}

// Hours, minutes and seconds to the renewal as "HH:MM:SS", under its caption.
void BuildCountdown(engine::SceneObject& band, UIDailyTaskCanvas& tab) {
    engine::SceneObject& countdown =
        widgets::Element(band, "DailyCountdown", RIGHT, {0.0f, 0.0f}, {COUNTDOWN_WIDTH, DAILY_BAND_HEIGHT});
    widgets::LocalizedLabel(widgets::Element(countdown, "ResetsInCaption", TOP_CENTER, {0.0f, -UITheme::SPACING * 0.5f},
                                             {COUNTDOWN_WIDTH, DAILY_TITLE_HEIGHT}),
                            "trophy.resetsIn", UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter, UITheme::TEXT_MUTED);
    const float width = DIGITS_WIDTH * 3.0f + COLON_WIDTH * 2.0f;
    float x = (COUNTDOWN_WIDTH - width) * 0.5f;
    const float y = -(UITheme::SPACING * 0.5f + DAILY_TITLE_HEIGHT);
    const auto part = [&](std::string_view name, float partWidth) -> engine::Text& {
        engine::SceneObject& object = widgets::Element(countdown, name, TOP_LEFT, {x, y}, {partWidth, 48.0f});
        x += partWidth;
        return widgets::Label(object, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleCenter);
    };
    tab.m_ResetsInHour = &part("ResetsInHour", DIGITS_WIDTH);
    part("HourColon", COLON_WIDTH).SetText(":");
    tab.m_ResetsInMinute = &part("ResetsInMinute", DIGITS_WIDTH);
    part("MinuteColon", COLON_WIDTH).SetText(":");
    tab.m_ResetsInSecond = &part("ResetsInSecond", DIGITS_WIDTH);
}

UIDailyTaskCanvas& BuildDailyTaskTab(engine::SceneObject& area) {
    auto& tab = BuildTabCanvas<UIDailyTaskCanvas>(area, "DailyTaskCanvas", CanvasSignatures::DAILY_TASK_CANVAS);
    engine::SceneObject& object = tab.GetSceneObject();
    tab.m_PrizeForCompletingProgressBar =
        engine::Resources::Load<UIDailyTaskCanvas::BarPrize>(UIDailyTaskCanvas::BarPrize::FILE).Value.prize;

    engine::SceneObject& band = Strip(object, "DailyBand", 1.0f, DAILY_BAND_HEIGHT);
    widgets::Sliced(band, "ButtonBackground", UITheme::PANEL_RAISED);

    const float claimX = COUNTDOWN_WIDTH + UITheme::SPACING;
    const float prizeX = claimX + BAR_CLAIM_SIZE.x + UITheme::SPACING;
    const float barRight = prizeX + PRIZE_SIZE + UITheme::SPACING;
    engine::SceneObject& barArea = Inset(band, "DailyBarArea", UITheme::SPACING, barRight, UITheme::SPACING * 0.5f,
                                         UITheme::SPACING);
    widgets::LocalizedLabel(Strip(barArea, "DailyBarTitle", 1.0f, DAILY_TITLE_HEIGHT), "trophy.dailyBar",
                            UITheme::BODY_SIZE, engine::TextAnchor::MiddleLeft);
    UIDynamicGradualFillBar& bar = widgets::GradualFillBar(barArea, "DailyBar", BOTTOM_LEFT, {0.0f, 0.0f},
                                                           {0.0f, DAILY_BAR_HEIGHT});
    SpanWidth(bar.GetSceneObject(), 0.0f, DAILY_BAR_HEIGHT);
    tab.m_ProgressBar = &bar;

    engine::Button& claim = widgets::TextButton(band, "DailyBarClaimButton", "trophy.claim", RIGHT,
                                                {-claimX, 0.0f}, BAR_CLAIM_SIZE,
                                                widgets::ButtonStyle::Primary);
    tab.m_ClaimButton = &claim;
    tab.m_BounceComponent = &claim.GetSceneObject().AddComponent<UIBouncingButton>();
    // What a full bar pays, beside its claim.
    tab.m_BarPrizeSlots.push_back(PrizeSlot::Build(band, "DailyBarPrize", RIGHT, {-prizeX, 0.0f}, PRIZE_SIZE));
    BuildCountdown(band, tab);

    engine::SceneObject& viewport = Inset(object, "DailyTaskList", 0.0f, 0.0f, DAILY_BAND_HEIGHT + UITheme::SPACING, 0.0f);
    // One per task of the catalogue, read here so that bad task data stops the start.
    tab.m_TaskSlots = BuildList(viewport, "DailyTaskSlot", static_cast<int>(DailyTask::Catalogue().size()));
    tab.m_DailyTaskContentScrollBar = viewport.GetComponent<engine::ScrollRect>();
    return tab;
}

} // namespace

void BuildTrophyCanvas(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("TrophyCanvas");
    // Hidden until the menu opens it; one layout serves phones and tablets.
    engine::Canvas& drawing = widgets::RootCanvas(object, TROPHY_SORTING_ORDER);
    drawing.SetEnabled(false);
    auto& canvas = object.AddComponent<UITrophyCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::TROPHY_CANVAS);
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::TROPHY_WINDOW);

    // An opaque screen: it takes every click that misses its controls.
    engine::SceneObject& window = widgets::Stretched(object, "TrophyWindow");
    widgets::Fill(window, UITheme::PANEL, true);
    auto& tabs = window.AddComponent<UIVerticalTabbedWindow>();
    tabs.m_WindowSignature = std::string(WindowSignatures::TROPHY_WINDOW);
    canvas.m_TrophyWindow = &tabs;
    BuildHeader(window, canvas, drawing);

    const float top = HEADER_HEIGHT + UITheme::SPACING;
    engine::SceneObject& column = Inset(window, "TrophyTabColumn", EDGE, 0.0f, top, EDGE);
    engine::RectTransform& columnRect = engine::RectTransform::Of(column);
    columnRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    columnRect.SetPivot({0.0f, 0.5f});
    columnRect.SetSizeDelta({TAB_COLUMN_WIDTH, -(top + EDGE)});
    columnRect.SetAnchoredPosition({EDGE, -(top - EDGE) * 0.5f});
    BuildTab(column, tabs, TrophyTabs::DAILY_TASK, "DailyTaskTabButton", "DailyTask", "trophy.dailyTasks");
    BuildTab(column, tabs, TrophyTabs::ACHIEVEMENTS, "AchievementTabButton", "Trophy", "trophy.achievements");

    engine::SceneObject& area = Inset(window, "TrophyTabArea", EDGE * 2.0f + TAB_COLUMN_WIDTH, EDGE, top, EDGE);
    UIDailyTaskCanvas& daily = BuildDailyTaskTab(area);
    UIAchievementCanvas& achievements = BuildAchievementTab(area);
    // In the order of TrophyTabs.
    tabs.m_ActualWindows.emplace_back(daily);
    tabs.m_ActualWindows.emplace_back(achievements);
    canvas.dailyTaskListScroll = daily.m_DailyTaskContentScrollBar;
    canvas.achievementListScroll = achievements.m_AchievementContentScrollBar;
}

} // namespace bulwark
