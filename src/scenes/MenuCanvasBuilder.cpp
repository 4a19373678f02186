#include "scenes/MenuCanvasBuilder.h"

#include "core/events/UIEvents.h"
#include "ui/ButtonTransitionType.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIAnimatedWindow.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UIManager.h"
#include "ui/UIMoneyCounter.h"
#include "ui/UITheme.h"
#include "ui/UITransitionButton.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace bulwark {

namespace {

/// Over the HUD (5); popups draw above.
constexpr int MENU_SORTING_ORDER = 10;

constexpr float TITLE_HEIGHT = 84.0f;
constexpr float SUBTITLE_HEIGHT = 40.0f;
/// The column's content from top to bottom: title, subtitle, a gap, two buttons.
constexpr float COLUMN_HEIGHT = UITheme::PADDING + TITLE_HEIGHT + SUBTITLE_HEIGHT + UITheme::PADDING * 2.0f +
                                UITheme::BUTTON_HEIGHT * 2.0f + UITheme::SPACING + UITheme::PADDING * 1.5f;

/// Where a device variant puts the menu's column and how wide it is.
struct MenuLayout {
    const char* objectName;
    bool isForTablet;
    engine::Vec2 columnAnchor;
    engine::Vec2 columnPosition;
    float columnWidth;
};

// Phone (16:9 and wider, at least 620 canvas units high): a column on the left, the map visible
// on the right. Tablet (4:3, about 1100 × 830 units): a wider column in the middle.
constexpr MenuLayout PHONE{"MenuCanvasPhone", false, {0.0f, 0.5f}, {UITheme::PADDING * 2.0f, 0.0f}, 440.0f};
constexpr MenuLayout TABLET{"MenuCanvasTablet", true, {0.5f, 0.5f}, {0.0f, -UITheme::PADDING}, 520.0f};

UIManager* FindUIManager(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (UIManager* manager = root->GetComponentInChildren<UIManager>(true)) {
            return manager;
        }
    }
    return nullptr;
}

void BuildPlayButton(engine::SceneObject& column, float top, float width) {
    engine::Button& play = widgets::TextButton(column, "PlayButton", "menu.play", {0.5f, 1.0f}, {0.0f, -top},
                                               {width, UITheme::BUTTON_HEIGHT}, widgets::ButtonStyle::Primary);
    // The stage map screen starts stages; until it is wired, play is shown greyed out and locked.
    play.SetInteractable(false);
    constexpr float LOCK_SIZE = 30.0f;
    widgets::Icon(play.GetSceneObject(), "Lock", "Lock", {1.0f, 0.5f}, {-UITheme::PADDING, 0.0f}, {LOCK_SIZE, LOCK_SIZE},
                  UITheme::ACCENT_TEXT);
}

void BuildSettingsButton(engine::SceneObject& column, float top, float width) {
    engine::Button& settings =
        widgets::TextButton(column, "SettingsButton", "menu.settings", {0.5f, 1.0f}, {0.0f, -top},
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
    window.AddComponent<UIAnimatedWindow>().m_WindowSignature = std::string(WindowSignatures::MAIN_MENU_WINDOW);

    engine::SceneObject& column = widgets::Panel(window, "MainMenu", layout.columnAnchor, layout.columnPosition,
                                                 {layout.columnWidth, COLUMN_HEIGHT});
    const float innerWidth = layout.columnWidth - UITheme::PADDING * 2.0f;
    float top = UITheme::PADDING;
    widgets::LocalizedLabel(widgets::Element(column, "Title", {0.5f, 1.0f}, {0.0f, -top}, {innerWidth, TITLE_HEIGHT}),
                            "menu.title", UITheme::DISPLAY_SIZE, engine::TextAnchor::MiddleCenter, UITheme::ACCENT);
    top += TITLE_HEIGHT;
    widgets::LocalizedLabel(
        widgets::Element(column, "Subtitle", {0.5f, 1.0f}, {0.0f, -top}, {innerWidth, SUBTITLE_HEIGHT}),
        "menu.subtitle", UITheme::BODY_SIZE, engine::TextAnchor::MiddleCenter, UITheme::TEXT_MUTED);
    top += SUBTITLE_HEIGHT + UITheme::PADDING * 2.0f;
    BuildPlayButton(column, top, innerWidth);
    top += UITheme::BUTTON_HEIGHT + UITheme::SPACING;
    BuildSettingsButton(column, top, innerWidth);

    engine::SceneObject& money =
        widgets::MoneyCounter(window, "MoneyCounter", {1.0f, 1.0f}, {-UITheme::PADDING, -UITheme::PADDING});
    UIMoneyCounter::AddTo<UIMenuMoneyCounter>(money, drawing).m_IsForTablet = layout.isForTablet;
    canvas.m_WalletTransform = money.Find("Coin");
    return canvas;
}

} // namespace

void BuildMenuCanvas(engine::Scene& scene) {
    UIDefaultCanvas& phone = BuildVariant(scene, PHONE);
    BuildVariant(scene, TABLET);
    UIManager* manager = FindUIManager(scene);
    if (manager == nullptr) {
        engine::Log::Error("Menu canvas: the scene has no UIManager to start it");
        return;
    }
    // Either variant names the signature; the one for this device is the one registered.
    manager->m_StartingCanvas = &phone;
}

} // namespace bulwark
