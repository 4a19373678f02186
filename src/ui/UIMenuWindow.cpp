/*
 * Keeps the play button in step with the selected stage and turns its press into a running stage
 * or bonus stage. The selection arrives two ways: pushed by the two events subscribed in Init, and
 * pulled from the mission manager by FollowSelection during Init and on each Open. Both ways end
 * in EnablePlayButton, which sets the button, caption, background and lock together. StartGame
 * reads the selection from the mission manager again at the press, so the window stores no stage
 * index of its own.
 */
#include "ui/UIMenuWindow.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"
#include "mission/BaseFeature.h"
#include "mission/CinematicManager.h"
#include "mission/MissionManager.h"
#include "mission/StageController.h"
#include "ui/UIClickBinding.h"
#include "ui/UIManager.h"
#include "ui/UITheme.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

// The range check must come before the lookup; an index outside the list, or no stage controller,
// counts as locked. A bonus stage without a feature has nothing to gate it and counts as unlocked.
bool IsBonusStageUnlocked(int bonusStageIndex) {
    const StageController* const stages = Managers::StageController.Get();
    if (stages == nullptr || bonusStageIndex < 0 || bonusStageIndex >= stages->BonusStageCount()) {
        return false;
    }
    const auto& feature = stages->GetBonusStageDataFromIndex(bonusStageIndex).feature;
    return feature == nullptr || feature->IsUnlocked();
}

} // namespace

void UIMenuWindow::OnStart() {
    if (engine::Button* const play = m_PlayButton.Get()) {
        BindClick(*play, *this, &UIMenuWindow::StartGame, "UIMenuWindow.StartGame");
    }
    if (engine::Button* const quit = m_QuitButton.Get()) {
        BindClick(*quit, *this, &UIMenuWindow::Quit, "UIMenuWindow.Quit");
    }
}

void UIMenuWindow::OnDestroy() {
    m_Subscriptions.Reset();
}

engine::Routine UIMenuWindow::Init() {
    co_await UIWindowBase::Init();
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_STAGE_SELECTED, this, &UIMenuWindow::OnStageSelected),
        EventManager::Subscribe(UIEvents::UI_BONUS_STAGE_SELECTED, this, &UIMenuWindow::OnBonusStageSelected),
    };
    // A selection made before the subscriptions existed raised no event here, so the present one
    // is read once by hand.
    FollowSelection();
}

void UIMenuWindow::Open() {
    // Back on the map after a stage, the selection may have moved on (the next stage opened).
    FollowSelection();
    UIAnimatedWindow::Open();
}

void UIMenuWindow::OnStageSelected(int stageIndex) {
    const MissionManager* const mission = Managers::MissionManager.Get();
    EnablePlayButton(mission != nullptr && mission->IsStageUnlocked(stageIndex));
}

void UIMenuWindow::OnBonusStageSelected(int bonusStageIndex) {
    EnablePlayButton(IsBonusStageUnlocked(bonusStageIndex));
}

void UIMenuWindow::FollowSelection() {
    const MissionManager* const mission = Managers::MissionManager.Get();
    const StageController* const stages = Managers::StageController.Get();
    // With no stages there is no data to look up for the current wave, so play is disabled before
    // GetStageData is reached.
    if (mission == nullptr || stages == nullptr || stages->StageCount() == 0) {
        EnablePlayButton(false);
        return;
    }
    // -1 means that no bonus stage is selected; any other value takes precedence over the normal
    // stage.
    if (mission->CurrentSelectedBonusStage() != -1) {
        OnBonusStageSelected(mission->CurrentSelectedBonusStage());
    } else {
        // The wave is translated to its stage's own index, because OnStageSelected expects the
        // same kind of index as the event carries.
        OnStageSelected(stages->GetStageData(mission->CurrentPlayedWave()).stageIndex);
    }
}

void UIMenuWindow::EnablePlayButton(bool enabled) {
    // Each handle is tested on its own, so a menu built without a lock or caption still updates
    // the rest.
    if (engine::Button* const play = m_PlayButton.Get()) {
        play->SetInteractable(enabled);
    }
    // The caption stays readable on either background: dark on the accent, muted on grey.
    if (engine::Text* const text = m_PlayText.Get()) {
        text->SetColor(enabled ? UITheme::ACCENT_TEXT : UITheme::TEXT_MUTED);
    }
    if (engine::Image* const background = m_PlayButtonBackground.Get()) {
        background->SetColor(enabled ? UITheme::ACCENT : UITheme::SECONDARY);
    }
    if (engine::SceneObject* const lock = m_PlayLock.Get()) {
        lock->SetActive(!enabled);
    }
}

bool UIMenuWindow::IsPlayEnabled() const {
    const engine::Button* const play = m_PlayButton.Get();
    return play != nullptr && play->Interactable();
}

void UIMenuWindow::StartGame() {
    MissionManager* const mission = Managers::MissionManager.Get();
    if (mission == nullptr) {
        engine::Log::Warning("UIMenuWindow: play pressed with no mission manager to start the stage");
        return;
    }
    // A second press while the stage is starting would start it twice.
    if (mission->InGame() || CinematicManager::IsCinematicActive) {
        return;
    }
    // Either routine is started on the mission manager, not on this window, so it belongs to the
    // manager rather than to the menu.
    if (mission->CurrentSelectedBonusStage() == -1) {
        mission->StartRoutine(mission->StartGame());
    } else {
        mission->StartRoutine(mission->StartBonusGame());
    }
}

void UIMenuWindow::Quit() {
    engine::Log::Info("Quit chosen on the main menu");
    engine::Engine::Get().RequestQuit();
}

} // namespace bulwark
