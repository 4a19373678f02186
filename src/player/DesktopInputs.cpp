/*
 * Turns polled keys and mouse buttons into button events and interface transitions. A frame runs
 * in a fixed order: the inventory key, then the pointer lock, then the combat buttons, which are
 * reached only while the pointer is to be locked. m_FireHeld remembers that a fire DOWN was sent
 * without its UP, and ReleaseFire closes it when the button goes up, play stops or the component
 * is disabled.
 */
#include "player/DesktopInputs.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/InputButtonEvents.h"
#include "core/events/InputEvents.h"
#include "core/events/UIEvents.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace bulwark {

bool DesktopInputs::ShouldLockPointer() {
    const PlayState* play = Managers::PlayState.Get();
    return play != nullptr && play->IsFought() && engine::Time::TimeScale() > 0.0f;
}

void DesktopInputs::ReleaseFire() {
    // The flag pairs the events: an UP goes out only after a DOWN, and a second call does nothing,
    // so callers need not check first.
    if (m_FireHeld) {
        m_FireHeld = false;
        EventManager::NotifyInputEvent(InputButtonEvents::FIRE_COMMAND_BUTTON, std::string(InputEvents::FIRE_COMMAND),
                                       ButtonTriggerType::UP);
    }
}

void DesktopInputs::OnDisable() {
    ReleaseFire();
    engine::Screen::SetCursorLocked(false);
}

void DesktopInputs::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::I)) {
        // Only the player's own pause toggles: the key neither resumes a game over nor pauses the
        // map, a popup or the stage's cinematics.
        const PlayState* play = Managers::PlayState.Get();
        if (play != nullptr && play->IsInventoryOpen()) {
            EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "HUD_CANVAS");
            EventManager::NotifyEvent(UIEvents::UI_INVENTORY_CLOSE);
        } else if (ShouldLockPointer()) {
            EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, "ARMORY_CANVAS");
            EventManager::NotifyEvent(UIEvents::UI_INVENTORY_OPEN);
        }
    }

    // Asked again after the key's events, since their listeners may already have changed the play
    // state or the time scale.
    const bool lock = ShouldLockPointer();
    if (lock != engine::Screen::CursorLocked()) {
        engine::Screen::SetCursorLocked(lock);
    }
    // Leaving play with the button still down would otherwise leave the fire command held, as the
    // mouse code below is not reached.
    if (!lock) {
        ReleaseFire();
        return;
    }
    const bool left = engine::Input::GetMouseButton(0);
    // DOWN marks the edge, not the state: a button held for 30 frames raises one DOWN.
    if (left && !m_FireHeld) {
        m_FireHeld = true;
        EventManager::NotifyInputEvent(InputButtonEvents::FIRE_COMMAND_BUTTON, std::string(InputEvents::FIRE_COMMAND),
                                       ButtonTriggerType::DOWN);
    } else if (!left) {
        ReleaseFire();
    }
    if (engine::Input::GetMouseButtonDown(1)) {
        EventManager::NotifyInputEvent(InputButtonEvents::AIM_COMMAND_BUTTON, std::string(InputEvents::AIM_COMMAND),
                                       ButtonTriggerType::CLICK);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        EventManager::NotifyInputEvent(InputButtonEvents::RELOAD_COMMAND_BUTTON, std::string(InputEvents::RELOAD_COMMAND),
                                       ButtonTriggerType::CLICK);
    }
}

} // namespace bulwark
