#pragma once

#include "core/EventSubscription.h"
#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

namespace bulwark {

/// The armory screen "ARMORY_CANVAS". During a stage it is the pause screen: a pause (the HUD's
/// pause button, the desktop keys) brings it up over the stage, its back resumes play and its
/// leave button asks before the stage is given up, and its turret button leads to the turret
/// placement. The weapon and turret tabs join it with the stores.
class UIArmoryCanvas final : public UICanvasBase {
public:
    /// The button that leads to the turret placement, shown only while a stage is played.
    engine::Handle<engine::SceneObject> m_TurretPlacementWindowTransition;

    /// Shows the turret placement button only while a stage is played, then opens as a screen does.
    void Open() override;
    /// While a stage is played, raises "UI_INVENTORY_CLOSE"; otherwise nothing.
    void OnBack();
    /// While a stage is played, asks "short_dialogue.exitStage" and raises "ABORT_GAME" on accept;
    /// otherwise goes to "MENU_CANVAS".
    void BackToMainMenu();
    /// Raises "UI_TURRET_PLACEMENT_OPEN".
    void OpenTurretPlacement();

    /// Binds a button's click to BackToMainMenu, labelled "UIArmoryCanvas.BackToMainMenu".
    void BindBackToMainMenu(engine::Button& button);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A pause of the stage that came without a screen change (the HUD's pause button, Escape)
    /// shows this screen.
    void OnPauseGame();

    EventSubscription m_PauseGame;
};

} // namespace bulwark
