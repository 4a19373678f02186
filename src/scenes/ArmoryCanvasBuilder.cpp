#include "scenes/ArmoryCanvasBuilder.h"

#include "core/events/UIEvents.h"
#include "scenes/TurretArmoryTabBuilder.h"
#include "ui/ButtonTransitionType.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIAnimatedWindow.h"
#include "ui/UIArmoryCanvas.h"
#include "ui/UIBackButton.h"
#include "ui/UIDefaultCanvas.h"
#include "ui/UILocalizedText.h"
#include "ui/UIMoneyCounter.h"
#include "ui/UITheme.h"
#include "ui/UITransitionButton.h"
#include "ui/UITurretArmoryEventMediator.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace bulwark {

namespace {

using engine::Vec2;

// One screen shows at a time; the armory draws where the menu and the settings do, over the HUD.
constexpr int ARMORY_SORTING_ORDER = 10;

constexpr Vec2 LEFT{0.0f, 0.5f};
constexpr Vec2 CENTER{0.5f, 0.5f};
constexpr Vec2 RIGHT{1.0f, 0.5f};

// The bands hold the screen's own buttons; the tab area between them is the tabs'. From 1108 wide
// (4:3) to 623 high (21:9): a tab area of at least 1076 × 431.
constexpr float BAND_HEIGHT = 80.0f;
constexpr float BAND_BUTTON_HEIGHT = 64.0f;
constexpr float TAB_AREA_INSET = 16.0f;
constexpr float EDGE = UITheme::SPACING;
constexpr float BACK_WIDTH = 200.0f;
constexpr float TAB_WIDTH = 240.0f;
constexpr float UNDERLINE_HEIGHT = 5.0f;
constexpr float FOOTER_BUTTON_WIDTH = 260.0f;

// A full-width strip at the top or the bottom of the window.
engine::SceneObject& Band(engine::SceneObject& window, std::string_view name, bool top) {
    engine::SceneObject& band = widgets::Stretched(window, name);
    engine::RectTransform& rect = engine::RectTransform::Of(band);
    const float edge = top ? 1.0f : 0.0f;
    rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetSizeDelta({0.0f, BAND_HEIGHT});
    widgets::Fill(band, UITheme::PANEL, true);
    // The line between the band and the tab area.
    engine::SceneObject& line = widgets::Stretched(band, "Rule");
    engine::RectTransform& lineRect = engine::RectTransform::Of(line);
    lineRect.SetAnchors({0.0f, 1.0f - edge}, {1.0f, 1.0f - edge});
    lineRect.SetPivot({0.5f, 1.0f - edge});
    lineRect.SetSizeDelta({0.0f, UITheme::BORDER});
    widgets::Fill(line, UITheme::PANEL_BORDER);
    return band;
}

// Resume goes back to the screen the armory came from (the HUD, or the menu), then play goes on.
void BuildBackButton(engine::SceneObject& header, UIArmoryCanvas& canvas) {
    engine::Button& resume = widgets::TextButton(header, "ResumeButton", "pause.resume", LEFT, {EDGE, 0.0f},
                                                 {BACK_WIDTH, BAND_BUTTON_HEIGHT}, widgets::ButtonStyle::Primary);
    canvas.m_BackText = resume.GetSceneObject().Find("Label")->GetComponent<UILocalizedText>();
    auto& back = resume.GetSceneObject().AddComponent<UIBackButton>();
    back.m_AdditionalAction.AddListener(
        [armory = engine::Handle<UIArmoryCanvas>(canvas)] {
            if (UIArmoryCanvas* target = armory.Get()) {
                target->OnBack();
            }
        },
        "UIArmoryCanvas.OnBack");
}

// A tab's button: its caption and the underline under it take the selection colours.
void BuildTabButton(engine::SceneObject& header, UIArmoryCanvas& canvas, int id, std::string_view name,
                    std::string key, float x) {
    engine::Button& button = widgets::TextButton(header, name, std::move(key), CENTER, {x, 0.0f},
                                                 {TAB_WIDTH, BAND_BUTTON_HEIGHT}, widgets::ButtonStyle::Secondary);
    canvas.BindTabButton(button, id);
    engine::SceneObject& underline = widgets::Stretched(button.GetSceneObject(), "Underline");
    engine::RectTransform& rect = engine::RectTransform::Of(underline);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({-UITheme::SPACING * 2.0f, UNDERLINE_HEIGHT});
    rect.SetAnchoredPosition({0.0f, UNDERLINE_HEIGHT});
    engine::Image& line = widgets::Fill(underline, UITheme::UNSELECTED_BORDER);
    engine::Text& text = widgets::CaptionOf(button);
    if (id == UIArmoryCanvas::WEAPON_TAB) {
        canvas.m_WeaponTabUnderline = &line;
        canvas.m_WeaponTabText = &text;
    } else {
        canvas.m_TurretTabUnderline = &line;
        canvas.m_TurretTabText = &text;
    }
}

void BuildHeader(engine::SceneObject& window, UIArmoryCanvas& canvas, engine::Canvas& drawing) {
    engine::SceneObject& header = Band(window, "ArmoryHeader", true);
    BuildBackButton(header, canvas);
    const float half = (TAB_WIDTH + UITheme::SPACING) * 0.5f;
    BuildTabButton(header, canvas, UIArmoryCanvas::WEAPON_TAB, "WeaponTabButton", "armory.weaponsTab", -half);
    BuildTabButton(header, canvas, UIArmoryCanvas::TURRET_TAB, "TurretTabButton", "armory.turretsTab", half);

    engine::SceneObject& money = widgets::MoneyCounter(header, "ArmoryMoney", RIGHT, {-EDGE, 0.0f});
    // One layout for both device classes: a placement for each, the other device's stays idle.
    for (const bool tablet : {false, true}) {
        UIMoneyCounter::AddTo<UIInventoryMoneyCounter>(money, drawing).m_IsForTablet = tablet;
    }
    canvas.m_WalletTransform = money.Find("Coin");
}

void BuildFooter(engine::SceneObject& window, UIArmoryCanvas& canvas) {
    engine::SceneObject& footer = Band(window, "ArmoryFooter", false);
    const Vec2 size{FOOTER_BUTTON_WIDTH, BAND_BUTTON_HEIGHT};

    // The turret placement screen, for a stage being played; its back returns here.
    engine::Button& turrets = widgets::TextButton(footer, "PauseTurretsButton", "pause.turrets", LEFT, {EDGE, 0.0f},
                                                  size, widgets::ButtonStyle::Secondary);
    auto& toPlacement = turrets.GetSceneObject().AddComponent<UITransitionButton>();
    toPlacement.SetTransition(ButtonTransitionType::CANVAS, std::string(UIEvents::UI_CANVAS_TRANSITION),
                              std::string(CanvasSignatures::INVENTORY_CANVAS));
    toPlacement.m_AdditionalAction.AddListener(
        [armory = engine::Handle<UIArmoryCanvas>(canvas)] {
            if (UIArmoryCanvas* target = armory.Get()) {
                target->OpenTurretPlacement();
            }
        },
        "UIArmoryCanvas.OpenTurretPlacement");
    canvas.m_TurretPlacementWindowTransition = &turrets.GetSceneObject();

    // Settings at the right edge, whether or not there is a stage to leave beside them.
    engine::Button& settings = widgets::TextButton(footer, "PauseSettingsButton", "menu.settings", RIGHT,
                                                   {-EDGE, 0.0f}, size, widgets::ButtonStyle::Secondary);
    settings.GetSceneObject().AddComponent<UITransitionButton>().SetTransition(
        ButtonTransitionType::CANVAS, std::string(UIEvents::UI_CANVAS_TRANSITION),
        std::string(CanvasSignatures::SETTINGS_CANVAS));
    engine::Button& leave =
        widgets::TextButton(footer, "LeaveStageButton", "pause.leaveStage", RIGHT,
                            {-(EDGE + size.x + UITheme::SPACING), 0.0f}, size, widgets::ButtonStyle::Danger);
    canvas.BindBackToMainMenu(leave);
    canvas.m_LeaveStageButton = &leave.GetSceneObject();
}

// Between the bands, kept clear of them.
engine::SceneObject& BuildTabArea(engine::SceneObject& window) {
    engine::SceneObject& area = widgets::Stretched(window, "TabArea", TAB_AREA_INSET);
    engine::RectTransform& rect = engine::RectTransform::Of(area);
    rect.SetSizeDelta({-TAB_AREA_INSET * 2.0f, -(BAND_HEIGHT + TAB_AREA_INSET) * 2.0f});
    return area;
}

} // namespace

void BuildArmoryCanvas(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("ArmoryCanvas");
    // Hidden until the menu or a pause opens it; one layout serves phones and tablets.
    engine::Canvas& drawing = widgets::RootCanvas(object, ARMORY_SORTING_ORDER);
    drawing.SetEnabled(false);
    auto& canvas = object.AddComponent<UIArmoryCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::ARMORY_CANVAS);
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::ARMORY_WINDOW);

    // The dim takes the clicks that miss the bands and the tabs.
    engine::SceneObject& window = widgets::ScreenBlocker(object, "ArmoryWindow");
    window.AddComponent<UIAnimatedWindow>().m_WindowSignature = std::string(WindowSignatures::ARMORY_WINDOW);
    BuildHeader(window, canvas, drawing);
    BuildFooter(window, canvas);

    engine::SceneObject& tabArea = BuildTabArea(window);
    // The weapon tab's place until its content is built.
    engine::SceneObject& weapons = widgets::Stretched(tabArea, "WeaponArmoryTab");
    weapons.AddComponent<engine::Canvas>().SetEnabled(false);
    canvas.m_Canvases.emplace_back(weapons.AddComponent<UIDefaultCanvas>());
    canvas.m_Canvases.emplace_back(BuildTurretArmoryTab(scene, tabArea));
}

} // namespace bulwark
