#include "scenes/PauseCanvasBuilder.h"

#include "core/events/UIEvents.h"
#include "ui/ButtonTransitionType.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIAnimatedWindow.h"
#include "ui/UIArmoryCanvas.h"
#include "ui/UIBackButton.h"
#include "ui/UITheme.h"
#include "ui/UITransitionButton.h"
#include "ui/UIWidgets.h"
#include "ui/WindowSignatures.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace bulwark {

namespace {

// One screen shows at a time; the pause draws where the menu and the settings do, over the HUD.
constexpr int PAUSE_SORTING_ORDER = 10;

constexpr engine::Vec2 CENTER{0.5f, 0.5f};
constexpr engine::Vec2 TOP_CENTER{0.5f, 1.0f};
constexpr float TITLE_HEIGHT = 64.0f;
constexpr float PANEL_WIDTH = 460.0f;
constexpr int BUTTON_COUNT = 4;
// Title, a gap, the buttons: fits the shortest canvas the game is laid out for (21:9, ~620 units).
constexpr float PANEL_HEIGHT = UITheme::PADDING + TITLE_HEIGHT + UITheme::PADDING +
                               BUTTON_COUNT * UITheme::BUTTON_HEIGHT + (BUTTON_COUNT - 1) * UITheme::SPACING +
                               UITheme::PADDING * 1.5f;

engine::Button& Button(engine::SceneObject& panel, int index, std::string_view name, std::string key,
                       widgets::ButtonStyle style) {
    const float top = UITheme::PADDING + TITLE_HEIGHT + UITheme::PADDING +
                      static_cast<float>(index) * (UITheme::BUTTON_HEIGHT + UITheme::SPACING);
    const float width = PANEL_WIDTH - UITheme::PADDING * 2.0f;
    return widgets::TextButton(panel, name, std::move(key), TOP_CENTER, {0.0f, -top},
                               {width, UITheme::BUTTON_HEIGHT}, style);
}

} // namespace

void BuildPauseCanvas(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("ArmoryCanvas");
    // Hidden until a pause opens it; one layout serves phones and tablets.
    widgets::RootCanvas(object, PAUSE_SORTING_ORDER).SetEnabled(false);
    auto& canvas = object.AddComponent<UIArmoryCanvas>();
    canvas.m_CanvasSignature = std::string(CanvasSignatures::ARMORY_CANVAS);
    canvas.m_DefaultWindowSignature = std::string(WindowSignatures::ARMORY_WINDOW);

    // The dim takes the clicks that miss the panel.
    engine::SceneObject& window = widgets::ScreenBlocker(object, "ArmoryWindow");
    window.AddComponent<UIAnimatedWindow>().m_WindowSignature = std::string(WindowSignatures::ARMORY_WINDOW);
    engine::SceneObject& panel =
        widgets::Panel(window, "PausePanel", CENTER, {0.0f, 0.0f}, {PANEL_WIDTH, PANEL_HEIGHT});
    widgets::LocalizedLabel(widgets::Element(panel, "Title", TOP_CENTER, {0.0f, -UITheme::PADDING},
                                             {PANEL_WIDTH - UITheme::PADDING * 2.0f, TITLE_HEIGHT}),
                            "pause.title", UITheme::TITLE_SIZE, engine::TextAnchor::MiddleCenter,
                            UITheme::ACCENT);

    // Resume goes back to the screen the pause came from (the HUD), then play goes on.
    engine::Button& resume = Button(panel, 0, "ResumeButton", "pause.resume", widgets::ButtonStyle::Primary);
    auto& back = resume.GetSceneObject().AddComponent<UIBackButton>();
    back.m_AdditionalAction.AddListener(
        [armory = engine::Handle<UIArmoryCanvas>(canvas)] {
            if (UIArmoryCanvas* target = armory.Get()) {
                target->OnBack();
            }
        },
        "UIArmoryCanvas.OnBack");

    // The turret placement screen, for a stage being played; its back returns here.
    engine::Button& turrets = Button(panel, 1, "PauseTurretsButton", "pause.turrets", widgets::ButtonStyle::Secondary);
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

    engine::Button& settings =
        Button(panel, 2, "PauseSettingsButton", "menu.settings", widgets::ButtonStyle::Secondary);
    settings.GetSceneObject().AddComponent<UITransitionButton>().SetTransition(
        ButtonTransitionType::CANVAS, std::string(UIEvents::UI_CANVAS_TRANSITION),
        std::string(CanvasSignatures::SETTINGS_CANVAS));

    engine::Button& leave =
        Button(panel, 3, "LeaveStageButton", "pause.leaveStage", widgets::ButtonStyle::Danger);
    canvas.BindBackToMainMenu(leave);
}

} // namespace bulwark
