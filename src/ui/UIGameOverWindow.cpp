/*
 * Ties the window's visibility to mission events: one opens it, and a restart, a second chance or
 * an abort closes it, whichever button or advert raised the event.
 */
#include "ui/UIGameOverWindow.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"

namespace bulwark {

void UIGameOverWindow::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe<>(MissionEvents::GAME_OVER, [this] { Open(); }),
        EventManager::Subscribe<>(MissionEvents::RESTART_WAVE, [this] { Close(); }),
        EventManager::Subscribe<>(MissionEvents::CONTINUE_SECOND_CHANCE, [this] { Close(); }),
        EventManager::Subscribe<>(MissionEvents::ABORT_GAME, [this] { Close(); }),
    };
}

} // namespace bulwark
