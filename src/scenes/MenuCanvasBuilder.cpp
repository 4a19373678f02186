#include "scenes/MenuCanvasBuilder.h"

#include "core/events/UIEvents.h"
#include "mission/CinematicManager.h"
#include "mission/StageMapLayout.h"
#include "ui/ButtonTransitionType.h"
#include "ui/CanvasSignatures.h"
#include "ui/StageIndicatorController.h"
#include "ui/UIBonusStageIndicator.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UILocalizedText.h"
#include "ui/UIManager.h"
#include "ui/UIMenuWindow.h"
#include "ui/UIMoneyCounter.h"
#include "ui/UISprites.h"
#include "ui/UIStageIndicator.h"
#include "ui/UITheme.h"
#include "ui/UITransitionButton.h"
#include "ui/UITrophyBadge.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace bulwark {

namespace {

/// Over the HUD (5); popups draw above.
constexpr int MENU_SORTING_ORDER = 10;
/// A camera canvas: under every overlay canvas whatever its order.
constexpr int STAGE_INDICATOR_SORTING_ORDER = 0;

constexpr float TITLE_HEIGHT = 84.0f;
constexpr float SUBTITLE_HEIGHT = 40.0f;
constexpr float TITLE_GAP = UITheme::PADDING * 1.5f;
constexpr int BUTTON_COUNT = 3;
/// The column's content from top to bottom: title, subtitle, a gap, the rows of buttons (play;
/// the armory beside the settings; the trophies beside quit). Four full rows would not fit 21:9
/// under the money.
constexpr float COLUMN_HEIGHT = UITheme::PADDING + TITLE_HEIGHT + SUBTITLE_HEIGHT + TITLE_GAP +
                                UITheme::BUTTON_HEIGHT * BUTTON_COUNT + UITheme::SPACING * (BUTTON_COUNT - 1) +
                                UITheme::PADDING * 1.5f;

/// Where a device variant puts the menu's column and how wide it is.
struct MenuLayout {
    const char* objectName;
    bool isForTablet;
    engine::Vec2 columnAnchor;
    float columnInset; ///< from the screen's edge at the anchor
    float columnWidth;
};

// The map camera looks at the selected stage in the middle of the screen, and the next stages
// lie to its left: the column stands on the right. Phone (16:9 and wider, at least 620 canvas
// units high); tablet (4:3, about 1100 × 830 units) a narrower column closer to the edge.
constexpr MenuLayout PHONE{"MenuCanvasPhone", false, {1.0f, 0.5f}, UITheme::PADDING * 2.0f, 420.0f};
constexpr MenuLayout TABLET{"MenuCanvasTablet", true, {1.0f, 0.5f}, UITheme::PADDING, 400.0f};

// The first T on or under a root of the scene (inactive objects included), or nullptr.
template <typename T>
T* FindInScene(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (T* found = root->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    return nullptr;
}

void BuildPlayButton(UIMenuWindow& window, engine::SceneObject& column, float top, float width) {
    engine::Button& play = widgets::TextButton(column, "PlayButton", "menu.play", {0.5f, 1.0f}, {0.0f, -top},
                                               {width, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Primary);
    play.GetSceneObject().AddComponent<UIClickSoundPlayer>();
    constexpr float LOCK_SIZE = 30.0f;
    engine::Image& lock = widgets::Icon(play.GetSceneObject(), "Lock", "Lock", {1.0f, 0.5f},
                                        {-UITheme::PADDING, 0.0f}, {LOCK_SIZE, LOCK_SIZE}, UITheme::TEXT_MUTED);
    window.m_PlayButton = &play;
    window.m_PlayText = &widgets::CaptionOf(play);
    window.m_PlayButtonBackground = play.GetSceneObject().GetComponent<engine::Image>();
    window.m_PlayLock = &lock.GetSceneObject();
}

// The armory between stages: weapons and turrets looked at, bought and equipped; back returns here.
void BuildArmoryButton(engine::SceneObject& column, float top, float width) {
    engine::Button& armory = widgets::TextButton(column, "ArmoryButton", "menu.armory", {0.0f, 1.0f},
                                                 {UITheme::PADDING, -top}, {width, UITheme::BUTTON_HEIGHT},
                                                 widgets::ButtonStyle::Secondary);
    armory.GetSceneObject().AddComponent<UITransitionButton>().SetTransition(
        ButtonTransitionType::CANVAS, std::string(UIEvents::UI_CANVAS_TRANSITION),
        std::string(CanvasSignatures::ARMORY_CANVAS));
}

// The daily tasks and achievements; the badge counts the achievements ready to claim.
void BuildTrophyButton(engine::SceneObject& column, float top, float width) {
    engine::Button& trophies = widgets::TextButton(column, "TrophyButton", "menu.trophies", {0.0f, 1.0f},
                                                   {UITheme::PADDING, -top}, {width, UITheme::BUTTON_HEIGHT},
                                                   widgets::ButtonStyle::Secondary);
    engine::SceneObject& object = trophies.GetSceneObject();
    object.AddComponent<UITransitionButton>().SetTransition(ButtonTransitionType::CANVAS,
                                                            std::string(UIEvents::UI_CANVAS_TRANSITION),
                                                            std::string(CanvasSignatures::TROPHY_CANVAS));
    // On the button's top right corner, out over the row's gap and the column's padding.
    engine::Text& count = widgets::Badge(object, "TrophyBadge", {1.0f, 1.0f}, {-UITheme::SPACING * 0.5f, -4.0f});
    auto& badge = object.AddComponent<UITrophyBadge>();
    badge.m_Badge = object.Find("TrophyBadge");
    badge.m_CountText = &count;
}

void BuildQuitButton(UIMenuWindow& window, engine::SceneObject& column, float top, float width) {
    engine::Button& quit = widgets::TextButton(column, "QuitButton", "menu.quit", {1.0f, 1.0f}, {-UITheme::PADDING, -top},
                                               {width, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Secondary);
    quit.GetSceneObject().AddComponent<UIClickSoundPlayer>();
    window.m_QuitButton = &quit;
}

void BuildSettingsButton(engine::SceneObject& column, float top, float width) {
    engine::Button& settings =
        widgets::TextButton(column, "SettingsButton", "menu.settings", {1.0f, 1.0f}, {-UITheme::PADDING, -top},
                            {width, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Secondary);
    auto& transition = settings.GetSceneObject().AddComponent<UITransitionButton>();
    transition.SetTransition(ButtonTransitionType::CANVAS, std::string(UIEvents::UI_CANVAS_TRANSITION),
                             std::string(CanvasSignatures::SETTINGS_CANVAS));
    transition.m_ButtonText = settings.GetSceneObject().Find("Label")->GetComponent<engine::Text>();
}

UIDefaultCanvas& BuildVariant(engine::Scene& scene, const MenuLayout& layout) {
    engine::SceneObject& object = scene.CreateObject(layout.objectName);
    // Hidden until the UI manager opens the variant of this device.
    engine::Canvas& drawing = widgets::RootCanvas(object, MENU_SORTING_ORDER);
    drawing.SetEnabled(false);
    auto& canvas = object.AddComponent<UIDefaultCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::MENU_CANVAS);
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::MAIN_MENU_WINDOW);
    canvas.m_IsForTablet = layout.isForTablet;
    canvas.m_RegisteredToManager = true;

    engine::SceneObject& window = widgets::Stretched(object, "MainMenuWindow");
    auto& menu = window.AddComponent<UIMenuWindow>();
    menu.m_WindowSignature = std::string(WindowSignatures::MAIN_MENU_WINDOW);

    engine::SceneObject& money =
        widgets::MoneyCounter(window, "MoneyCounter", {1.0f, 1.0f}, {-UITheme::PADDING, -UITheme::PADDING});
    UIMoneyCounter::AddTo<UIMenuMoneyCounter>(money, drawing).m_IsForTablet = layout.isForTablet;
    canvas.m_WalletTransform = money.Find("Coin");
    // Centred in the height the money counter leaves free, so that wide screens (fewer canvas
    // units high) keep the two apart.
    const float counterHeight = money.GetComponent<engine::RectTransform>()->SizeDelta().y;
    const engine::Vec2 columnPosition{-layout.columnInset, -(UITheme::PADDING + counterHeight) * 0.5f};
    engine::SceneObject& column =
        widgets::Panel(window, "MainMenu", layout.columnAnchor, columnPosition, {layout.columnWidth, COLUMN_HEIGHT});
    const float innerWidth = layout.columnWidth - UITheme::PADDING * 2.0f;
    float top = UITheme::PADDING;
    widgets::LocalizedLabel(widgets::Element(column, "Title", {0.5f, 1.0f}, {0.0f, -top}, {innerWidth, TITLE_HEIGHT}),
                            "menu.title", UITheme::DISPLAY_SIZE, engine::TextAnchor::MiddleCenter, UITheme::ACCENT);
    top += TITLE_HEIGHT;
    widgets::LocalizedLabel(
        widgets::Element(column, "Subtitle", {0.5f, 1.0f}, {0.0f, -top}, {innerWidth, SUBTITLE_HEIGHT}),
        "menu.subtitle", UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter, UITheme::TEXT_MUTED);
    top += SUBTITLE_HEIGHT + TITLE_GAP;
    BuildPlayButton(menu, column, top, innerWidth);
    top += UITheme::BUTTON_HEIGHT + UITheme::SPACING;
    const float halfWidth = (innerWidth - UITheme::SPACING) * 0.5f;
    BuildArmoryButton(column, top, halfWidth);
    BuildSettingsButton(column, top, halfWidth);
    top += UITheme::BUTTON_HEIGHT + UITheme::SPACING;
    BuildTrophyButton(column, top, halfWidth);
    BuildQuitButton(menu, column, top, halfWidth);
    return canvas;
}

// One stage marker: the stage number over a round badge that selects the stage, the wave reached
// or "cleared" under it, the lock over the badge and the feature's picture at its corner.
template <typename Indicator>
Indicator& BuildIndicator(engine::SceneObject& canvas, std::string_view name, int stageIndex) {
    constexpr engine::Vec2 SIZE{180.0f, 160.0f};
    constexpr float BADGE_SIZE = UITheme::ICON_BUTTON_SIZE;
    constexpr float TEXT_HEIGHT = 34.0f;
    constexpr float FEATURE_SIZE = 40.0f;
    constexpr engine::Vec2 CENTER{0.5f, 0.5f};
    engine::SceneObject& root = widgets::Element(canvas, name, CENTER, {0.0f, 0.0f}, SIZE);
    auto& indicator = root.AddComponent<Indicator>();
    indicator.m_StageIndex = stageIndex;

    engine::SceneObject& number = widgets::Element(root, "StageNumber", {0.5f, 1.0f}, {0.0f, 0.0f}, {SIZE.x, TEXT_HEIGHT});
    indicator.m_TextStageNumber = &widgets::OutlinedLabel(number, UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter);

    engine::SceneObject& badge = widgets::Element(root, "SelectButton", CENTER, {0.0f, 0.0f}, {BADGE_SIZE, BADGE_SIZE});
    engine::Image& picture = widgets::Fill(badge, UITheme::PICTURE_TINT, true);
    picture.SetSprite(UISprites::Get("StageOpen"));
    auto& button = badge.AddComponent<engine::Button>();
    button.SetTargetGraphic(&picture);
    button.SetColors(UITheme::BUTTON_COLORS);
    badge.AddComponent<UIClickSoundPlayer>();
    indicator.m_SelectStageButton = &button;
    indicator.m_BadgeImage = &picture;
    indicator.m_ImageLock =
        &widgets::Icon(badge, "Lock", "StageLocked", CENTER, {0.0f, 0.0f}, {BADGE_SIZE, BADGE_SIZE}).GetSceneObject();
    indicator.m_ImageUnlockedObject =
        &widgets::Icon(badge, "Feature", "Star", {1.0f, 1.0f}, {FEATURE_SIZE * 0.25f, FEATURE_SIZE * 0.25f},
                       {FEATURE_SIZE, FEATURE_SIZE});

    engine::SceneObject& wave = widgets::Element(root, "Wave", {0.5f, 0.0f}, {0.0f, 0.0f}, {SIZE.x, TEXT_HEIGHT});
    indicator.m_TextWave = &widgets::OutlinedLabel(wave, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter);
    engine::SceneObject& completed =
        widgets::Element(root, "Completed", {0.5f, 0.0f}, {0.0f, 0.0f}, {SIZE.x, TEXT_HEIGHT});
    engine::Text& completedText = widgets::OutlinedLabel(completed, UITheme::SMALL_SIZE, engine::TextAnchor::MiddleCenter);
    auto& completedKey = completed.AddComponent<UILocalizedText>();
    completedKey.m_Text = &completedText;
    completedKey.m_TextKey = "map.completed";
    indicator.m_TextCompleted = &completedText;
    return indicator;
}

// The markers over the map's stages and bonus stages, on a canvas of the map camera (given to it
// when the map has loaded), so they sit under the menu's panels.
void BuildStageIndicators(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("StageIndicatorCanvas");
    engine::Canvas& canvas = widgets::RootCanvas(object, STAGE_INDICATOR_SORTING_ORDER);
    canvas.SetEnabled(false);
    auto& controller = object.AddComponent<StageIndicatorController>();
    controller.m_Canvas = &canvas;
    // The new-stage ending repaints the markers a first clear changes.
    if (CinematicManager* const cinematics = FindInScene<CinematicManager>(scene)) {
        cinematics->stageIndicatorController = &controller;
    }
    const StageMapLayout& layout = StageMapLayout::Get();
    for (std::size_t i = 0; i < layout.stages.size(); ++i) {
        const int index = static_cast<int>(i);
        controller.m_StageIndicators.emplace_back(
            &BuildIndicator<UIStageIndicator>(object, "StageIndicator" + std::to_string(index + 1), index));
    }
    controller.m_BonusStageSites = layout.bonusStageSites;
    for (std::size_t i = 0; i < layout.bonusStageSites.size(); ++i) {
        const int index = static_cast<int>(i);
        controller.m_BonusStageIndicators.emplace_back(
            &BuildIndicator<UIBonusStageIndicator>(object, "BonusStageIndicator" + std::to_string(index + 1), index));
    }
}

} // namespace

void BuildMenuCanvas(engine::Scene& scene) {
    BuildStageIndicators(scene);
    UIDefaultCanvas& phone = BuildVariant(scene, PHONE);
    BuildVariant(scene, TABLET);
    UIManager* manager = FindInScene<UIManager>(scene);
    if (manager == nullptr) {
        engine::Log::Error("Menu canvas: the scene has no UIManager to start it");
        return;
    }
    // Either variant names the signature; the one for this device is the one registered.
    manager->m_StartingCanvas = &phone;
}

} // namespace bulwark
