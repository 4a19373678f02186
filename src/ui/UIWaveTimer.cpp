/*
 * Shows the wave countdown and lets game events decide when it is visible. OnCreate prepares the
 * number texts and subscribes; timer updates then change only the text, while the other events
 * show or hide the object. The displayed text also serves as state: OnInventoryClose reads it to
 * tell whether the timer should return.
 */
#include "ui/UIWaveTimer.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "mission/StageController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace bulwark {

const std::string& UIWaveTimer::NumberFor(float secondsLeft) const {
    // A countdown longer than the texts shows its top number rather than reading past them.
    const float whole = std::trunc(std::isfinite(secondsLeft) ? secondsLeft : 0.0f);
    // Clamped before the cast, since converting a float beyond int's range is undefined. So 3.9
    // gives 3, -2 gives 0 and 12 gives 5; NaN and infinity have already become 0.
    const int index = static_cast<int>(std::clamp(whole, 0.0f, static_cast<float>(NUMBER_COUNT - 1)));
    return numbers[static_cast<std::size_t>(index)];
}

void UIWaveTimer::OnCreate() {
    for (int i = 0; i < NUMBER_COUNT; ++i) {
        numbers[static_cast<std::size_t>(i)] = std::to_string(i);
    }
    if (MathUtils::ShouldDisable(m_IsForTablet)) {
        return; // the other device class's variant does nothing
    }
    // Subscribed once at creation and kept while hidden, because SetShown deactivates this
    // component's own object and a later event has to bring it back.
    m_Subscriptions = {
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { SetShown(true); }),
        EventManager::Subscribe(MissionEvents::WAVE_COUNTDOWN_TIMER_UPDATE, this, &UIWaveTimer::OnTimerUpdate),
        EventManager::Subscribe<>(UIEvents::UI_INVENTORY_OPEN, [this] { SetShown(false); }),
        EventManager::Subscribe(UIEvents::UI_INVENTORY_CLOSE, this, &UIWaveTimer::OnInventoryClose),
        EventManager::Subscribe(MissionEvents::START_NEW_WAVE, this, &UIWaveTimer::OnWaveStarted),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &UIWaveTimer::OnStageStarted),
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &UIWaveTimer::OnWaveCleared),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &UIWaveTimer::OnRestartWave),
        EventManager::Subscribe<>(MissionEvents::ABORT_GAME, [this] { SetShown(false); }),
    };
}

void UIWaveTimer::OnTimerUpdate(float secondsLeft) { SetText(NumberFor(secondsLeft)); }

void UIWaveTimer::OnInventoryClose() {
    const engine::Text* text = m_TimerText.Get();
    // A text of "0" means the countdown has run out or a wave has started, so the timer stays
    // hidden.
    SetShown(text == nullptr || text->GetText() != numbers[0]);
}

void UIWaveTimer::OnWaveStarted(int /*wave*/) {
    SetShown(false);
    // Leaves "0" behind so that closing the inventory during the wave does not bring the timer
    // back.
    SetText(numbers[0]);
}

void UIWaveTimer::OnStageStarted() {
    // Removes the previous number before the timer appears.
    SetText({});
    SetShown(true);
}

void UIWaveTimer::OnWaveCleared(int /*wave*/) {
    const StageController* stages = Managers::StageController.Get();
    // After the last wave there is no countdown to show. Without a controller the wave counts as
    // not the last.
    if (stages == nullptr || !stages->IsLastWave()) {
        SetShown(true);
    }
}

void UIWaveTimer::OnRestartWave() {
    // Shows the top number, "5", until the next timer update replaces it.
    SetText(numbers[NUMBER_COUNT - 1]);
    SetShown(true);
}

void UIWaveTimer::SetShown(bool shown) { GetSceneObject().SetActive(shown); }

void UIWaveTimer::SetText(const std::string& text) {
    if (engine::Text* timer = m_TimerText.Get()) {
        timer->SetText(text);
    }
}

} // namespace bulwark
