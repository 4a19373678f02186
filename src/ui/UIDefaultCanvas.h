#pragma once

#include "ui/UICanvasBase.h"

namespace engine {
class Button;
}

namespace bulwark {

/// A screen with the play-time button targets: pausing into the inventory, resuming, and opening
/// and closing the turret placement.
class UIDefaultCanvas : public UICanvasBase {
public:
    /// Raises "UI_INVENTORY_OPEN".
    void PauseGame();
    /// Raises "UI_INVENTORY_CLOSE".
    void Resume();
    /// Raises "UI_TURRET_PLACEMENT_OPEN".
    void OpenTurretPlacement();
    /// Raises "UI_TURRET_PLACEMENT_CLOSED".
    void CloseTurretPlacement();

    /// Binds a button's click to one of the targets above, labelled "UIDefaultCanvas.<Target>".
    void BindPauseGame(engine::Button& button);
    void BindResume(engine::Button& button);
    void BindOpenTurretPlacement(engine::Button& button);
    void BindCloseTurretPlacement(engine::Button& button);

private:
    void Bind(engine::Button& button, void (UIDefaultCanvas::*target)(), std::string_view name);
};

} // namespace bulwark
