/*
 * Drives the button that lets the player skip the wait for the next wave. A cleared wave shows it
 * and starts its bounce; a new wave, a finished main scene load or an aborted game takes it away
 * again. FastForward passes the press to the mission manager and does not hide the button itself;
 * that is left to the events.
 */
#include "ui/UIProceedNextWave.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "ui/UIBouncingButton.h"
#include "ui/UIKeyShortcut.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace bulwark {

void UIProceedNextWave::OnStart() {
    RefreshText();
    m_Subscriptions = {
        EventManager::Subscribe<int>(UIEvents::UI_LANGUAGE_CHANGED,
                                     [this](int /*language*/) { RefreshText(); }),
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &UIProceedNextWave::OnWaveCleared),
        EventManager::Subscribe<int>(MissionEvents::START_NEW_WAVE, [this](int /*wave*/) { Hide(); }),
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { Hide(); }),
        EventManager::Subscribe<>(MissionEvents::ABORT_GAME, [this] { Hide(); }),
    };
}

void UIProceedNextWave::FastForward() {
    if (MissionManager* mission = Managers::MissionManager.Get()) {
        mission->FastForward();
    }
}

void UIProceedNextWave::RefreshText() {
    engine::Text* const text = m_ButtonText.Get();
    if (text == nullptr) {
        return;
    }
    // Starts from the localized text on each call, so a shortcut's addition to the caption is not
    // applied twice when the language changes.
    std::string caption = LocalizationManager::GetValueOrKey(TEXT_KEY);
    if (const UIBouncingButton* const button = m_Button.Get()) {
        if (const auto* const shortcut = button->GetSceneObject().GetComponent<UIKeyShortcut>()) {
            caption = shortcut->Caption(caption);
        }
    }
    text->SetText(caption);
}

void UIProceedNextWave::OnWaveCleared(int /*wave*/) {
    // Without a stage controller the wave counts as not the last, and the button is offered.
    const StageController* stages = Managers::StageController.Get();
    if (stages != nullptr && stages->IsLastWave()) {
        return;
    }
    if (UIBouncingButton* button = m_Button.Get()) {
        button->GetSceneObject().SetActive(true);
        button->StartBounce();
    }
}

void UIProceedNextWave::Hide() {
    if (UIBouncingButton* button = m_Button.Get()) {
        button->StopBounce();
        button->GetSceneObject().SetActive(false);
    }
}

} // namespace bulwark
