#include "ui/UIArmoryCanvas.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/PlayState.h"
#include "core/events/MissionEvents.h"
#include "core/events/PopupData.h"
#include "core/events/UIEvents.h"
#include "ui/CanvasSignatures.h"
#include "ui/UIClickBinding.h"
#include "ui/UIManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <string>

namespace bulwark {

namespace {

bool StageIsPlayed() {
    const PlayState* play = Managers::PlayState.Get();
    return play != nullptr && play->InGame();
}

} // namespace

void UIArmoryCanvas::Open() {
    if (engine::SceneObject* placement = m_TurretPlacementWindowTransition.Get()) {
        placement->SetActive(StageIsPlayed());
    }
    UICanvasBase::Open();
}

void UIArmoryCanvas::OnBack() {
    if (StageIsPlayed()) {
        EventManager::NotifyEvent(UIEvents::UI_INVENTORY_CLOSE);
    }
}

void UIArmoryCanvas::BackToMainMenu() {
    if (!StageIsPlayed()) {
        EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION,
                                               std::string(CanvasSignatures::MENU_CANVAS));
        return;
    }
    PopupData popup;
    popup.text = LocalizationManager::GetValue("short_dialogue.exitStage");
    popup.type = PopupType::CONFIRMATION;
    popup.callback = [] { EventManager::NotifyEvent(MissionEvents::ABORT_GAME); };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, popup);
}

void UIArmoryCanvas::OpenTurretPlacement() { EventManager::NotifyEvent(UIEvents::UI_TURRET_PLACEMENT_OPEN); }

void UIArmoryCanvas::BindBackToMainMenu(engine::Button& button) {
    BindClick(button, *this, &UIArmoryCanvas::BackToMainMenu, "UIArmoryCanvas.BackToMainMenu");
}

void UIArmoryCanvas::OnCreate() {
    m_PauseGame = EventManager::Subscribe(MissionEvents::PAUSE_GAME, this, &UIArmoryCanvas::OnPauseGame);
}

void UIArmoryCanvas::OnDestroy() {
    m_PauseGame.Reset();
}

void UIArmoryCanvas::OnPauseGame() {
    const UIManager* manager = Managers::UIManager.Get();
    if (manager == nullptr || manager->IsCanvasActive(m_CanvasSignature)) {
        return;
    }
    EventManager::NotifyEvent<std::string>(UIEvents::UI_CANVAS_TRANSITION, m_CanvasSignature);
}

} // namespace bulwark
