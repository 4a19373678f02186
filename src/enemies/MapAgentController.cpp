/*
 * Turns screen and stage events into orders for the map's figures. Canvas changes pause or
 * continue the walk, while a stage start and an abort switch the figures' objects off and on.
 * Handles whose figure is gone are skipped.
 */
#include "enemies/MapAgentController.h"

#include "enemies/WanderingMapAgent.h"

#include "core/EventManager.h"
#include "core/events/MissionEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"

#include "engine/scene/SceneObject.h"

namespace bulwark {

void MapAgentController::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_CANVAS_TRANSITION, this, &MapAgentController::OnCanvasTransition),
        EventManager::Subscribe(UIEvents::UI_TRANSITION_TO_PREVIOUS, this, &MapAgentController::OnTransitionToPrevious),
        EventManager::Subscribe(MissionEvents::ABORT_GAME, this, &MapAgentController::OnAbortGame),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &MapAgentController::OnStageStarted),
        EventManager::Subscribe(StageEvents::BONUS_STAGE_STARTED, this, &MapAgentController::OnStageStarted),
    };
}

// The subscriptions call into this object, so they must end with it.
void MapAgentController::OnDestroy() { m_Subscriptions.Reset(); }

void MapAgentController::OnCanvasTransition(std::string canvas) {
    if (canvas == MENU_CANVAS || canvas == DUMMY_CANVAS) {
        ContinueActive();
    } else {
        PauseActive();
    }
}

// Going back to a canvas other than the menu changes nothing: the figures keep their current
// state.
void MapAgentController::OnTransitionToPrevious(std::string canvas) {
    if (canvas == MENU_CANVAS) {
        ContinueActive();
    }
}

void MapAgentController::OnAbortGame() {
    for (const auto& handle : mapAgents) {
        // Tests the figure's own switch, not its parents', so it is turned on even while the map
        // above it is hidden.
        if (WanderingMapAgent* const agent = handle.Get(); agent != nullptr && !agent->GetSceneObject().ActiveSelf()) {
            agent->GetSceneObject().SetActive(true);
        }
    }
}

void MapAgentController::OnStageStarted() {
    for (const auto& handle : mapAgents) {
        if (WanderingMapAgent* const agent = handle.Get(); agent != nullptr && agent->GetSceneObject().ActiveSelf()) {
            agent->GetSceneObject().SetActive(false);
        }
    }
}

void MapAgentController::ContinueActive() {
    for (const auto& handle : mapAgents) {
        // Here the parents count too: a figure that is hidden with its map gets no call.
        if (WanderingMapAgent* const agent = handle.Get(); agent != nullptr && agent->GetSceneObject().ActiveInHierarchy()) {
            agent->OnContinue();
        }
    }
}

void MapAgentController::PauseActive() {
    for (const auto& handle : mapAgents) {
        if (WanderingMapAgent* const agent = handle.Get(); agent != nullptr && agent->GetSceneObject().ActiveInHierarchy()) {
            agent->OnPaused();
        }
    }
}

} // namespace bulwark
