/*
 * Turns button clicks into bus events. Each binder hands its button and a target method to Bind,
 * and a later click runs that method, which raises a single event without a payload. The class
 * keeps no state of its own here, so whatever pauses, resumes or opens must listen for the events.
 */
#include "ui/UIDefaultCanvas.h"

#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "ui/UIClickBinding.h"

#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace bulwark {

void UIDefaultCanvas::PauseGame() { EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN); }

void UIDefaultCanvas::Resume() { EventManager::NotifyEvent(UIEvents::UI_INVENTORY_CLOSE); }

void UIDefaultCanvas::OpenTurretPlacement() { EventManager::NotifyEvent(UIEvents::UI_TURRET_PLACEMENT_OPEN); }

void UIDefaultCanvas::CloseTurretPlacement() { EventManager::NotifyEvent(UIEvents::UI_TURRET_PLACEMENT_CLOSED); }

void UIDefaultCanvas::BindPauseGame(engine::Button& button) { Bind(button, &UIDefaultCanvas::PauseGame, "PauseGame"); }

void UIDefaultCanvas::BindResume(engine::Button& button) { Bind(button, &UIDefaultCanvas::Resume, "Resume"); }

void UIDefaultCanvas::BindOpenTurretPlacement(engine::Button& button) {
    Bind(button, &UIDefaultCanvas::OpenTurretPlacement, "OpenTurretPlacement");
}

void UIDefaultCanvas::BindCloseTurretPlacement(engine::Button& button) {
    Bind(button, &UIDefaultCanvas::CloseTurretPlacement, "CloseTurretPlacement");
}

// Adds the class prefix to the label in one place. Nothing ties the name to the method pointer, so
// a renamed target needs its string changed too.
void UIDefaultCanvas::Bind(engine::Button& button, void (UIDefaultCanvas::*target)(), std::string_view name) {
    BindClick(button, *this, target, fmt::format("UIDefaultCanvas.{}", name));
}

} // namespace bulwark
