/*
 * Keeps the HUD in step with play: bus events drive the wave text, the gun buttons and the renewal
 * of the advert offer, while button clicks raise mission and stage events instead of changing play
 * directly. The wave text is built from the stage controller's position at the moment of the call,
 * so it matters whether the counters have moved on yet. Both second chances end in the same event,
 * one after a confirmed payment, the other after a watched advert. `m_IsAdSecondChanceUsed` links
 * the advert click, its later result and the renewal.
 */
#include "ui/UIHUDCanvas.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/MathUtils.h"
#include "core/events/EconomyEvents.h"
#include "core/events/GunEvents.h"
#include "core/events/MissionEvents.h"
#include "core/events/PopupData.h"
#include "core/events/SceneEvents.h"
#include "core/events/StageEvents.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "mission/StageController.h"
#include "ui/UIClickBinding.h"
#include "ui/UIGameOverWindow.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace bulwark {

// `position` counts from zero, so callers add 1 for the current wave: position 3, addition 1 and 5
// waves give "4/5" under the word.
std::string UIHUDCanvas::WaveText(std::string_view word, int position, int waveCount, int addition) {
    return fmt::format("{}\n{}/{}", word, position + addition, waveCount);
}

void UIHUDCanvas::OnCreate() {
    // Only the layout of this device class takes part.
    if (engine::SceneObject* other = MathUtils::IsForTablet() ? m_PhoneLayout.Get() : m_TabletLayout.Get()) {
        // The object picked is the other device's layout: the phone's on a tablet, the tablet's on
        // a phone. If that handle is unset, nothing is switched off.
        other->SetActive(false);
    }
    // STAGE_STARTED is subscribed twice, once for the wave text and once for the advert offer. The
    // number sent with START_NEW_WAVE is ignored because the text reads its position from the
    // stage controller.
    m_Subscriptions = {
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { SetWaveText(1); }),
        EventManager::Subscribe<int>(MissionEvents::START_NEW_WAVE, [this](int /*wave*/) { SetWaveText(1); }),
        EventManager::Subscribe<>(StageEvents::STAGE_STARTED, [this] { SetWaveText(1); }),
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &UIHUDCanvas::OnWaveCleared),
        EventManager::Subscribe<int>(UIEvents::UI_LANGUAGE_CHANGED, [this](int /*language*/) { SetWaveTextRefreshed(); }),
        EventManager::Subscribe(GunEvents::GUN_EQUIPPED, this, &UIHUDCanvas::OnGunEquipped),
        EventManager::Subscribe(MissionEvents::RESTART_WAVE, this, &UIHUDCanvas::OfferAdSecondChance),
        EventManager::Subscribe(StageEvents::STAGE_STARTED, this, &UIHUDCanvas::OfferAdSecondChance),
    };
}

void UIHUDCanvas::Open() {
    UIDefaultCanvas::Open();
    bool anyUnlocked = false;
    for (const auto& [id, info] : WeaponInfo::dict()) {
        // One weapon with the flag is enough, and null entries are skipped. This class works the
        // mark out only here, so a flag that changes while the HUD is open shows at the next
        // Open().
        anyUnlocked = anyUnlocked || (info != nullptr && info->hasUnlockedIndicator);
    }
    if (engine::Image* indicator = m_InventoryWeaponUnlockedIndicator.Get()) {
        indicator->SetEnabled(anyUnlocked);
    }
}

std::string UIHUDCanvas::CurrentWaveText(int addition) const {
    const std::string word = LocalizationManager::GetValueOrKey(WAVE_WORD_KEY);
    const StageController* stages = Managers::StageController.Get();
    // Also keeps CurrentStageData() from being asked when there are no stages. The text is still
    // set then: addition 1 gives "1/0".
    if (stages == nullptr || stages->StageCount() == 0) {
        return WaveText(word, 0, 0, addition);
    }
    const StageController::StagePosition current = stages->CurrentStageData();
    return WaveText(word, current.position, static_cast<int>(current.stage->waveDatas.size()), addition);
}

void UIHUDCanvas::SetWaveText(int addition) {
    if (engine::Text* text = m_WaveText.Get()) {
        text->SetText(CurrentWaveText(addition));
    }
}

void UIHUDCanvas::SetWaveTextRefreshed() {
    if (engine::Text* text = m_WaveText.Get()) {
        // The trailing space makes this string differ from the one SetWaveText(1) gives for the
        // same wave.
        text->SetText(CurrentWaveText(1) + " ");
    }
}

void UIHUDCanvas::OnWaveCleared(int /*wave*/) {
    // Raised before the counters move on: the current wave is the one just cleared.
    const StageController* stages = Managers::StageController.Get();
    // With the third of five waves cleared the position is still 2, so an addition of 2 announces
    // "4/5". After the last wave (position 4) an addition of 1 stays at "5/5", where 2 would give
    // "6/5". A missing controller or an empty stage list counts as last.
    const bool last = stages == nullptr || stages->StageCount() == 0 || stages->IsLastWave();
    SetWaveText(last ? 1 : 2);
}

void UIHUDCanvas::OnGunEquipped(Weapon& weapon) {
    // Both buttons are set either way, not just hidden, so they come back when a weapon that
    // allows them follows one that does not.
    if (engine::SceneObject* aim = m_AimButton.Get()) {
        aim->SetActive(!weapon.IsAimDisabled());
    }
    if (engine::SceneObject* reload = m_ReloadButton.Get()) {
        reload->SetActive(!weapon.IsReloadingDisabled());
    }
}

void UIHUDCanvas::ContinueGameAd() {
    const StageController* stages = Managers::StageController.Get();
    // Without a stage the reward is 0, and so is the price.
    const int reward = stages != nullptr && stages->StageCount() > 0 ? stages->CurrentStageData().stage->stageReward : 0;
    // Integer halving drops the odd unit: a reward of 501 gives a price of 250.
    const int price = SecondChancePrice(reward);
    const EconomyManager* economy = Managers::EconomyManager.Get();
    PopupData popup;
    // A missing economy is treated like too little money: the popup is a warning and carries no
    // callback, so nothing can be bought.
    if (economy == nullptr || economy->CurrentMoney() < price) {
        popup.text = LocalizationManager::GetValueOrKey(SECOND_CHANCE_NO_MONEY_KEY);
        popup.type = PopupType::WARNING;
    } else {
        popup.text = LocalizationManager::GetValueOrKey(SECOND_CHANCE_KEY);
        LocalizationManager::ReplaceAll(popup.text, "{VALUE}", std::to_string(price));
        popup.type = PopupType::CONFIRMATION;
        // The callback holds its own copy of the price, since it runs after this method has
        // returned; the player is charged exactly what the text named.
        popup.callback = [price] {
            EventManager::NotifyEvent(MissionEvents::CONTINUE_SECOND_CHANCE);
            // The charge travels as a negative reward: a price of 250 is sent as -250.
            EventManager::NotifyEvent<int>(EconomyEvents::CLAIM_REWARD, -price);
        };
    }
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, popup);
}

void UIHUDCanvas::WatchAdForSecondChance() {
    // The flag is only tested here and set once an advert was watched, so a skipped or unavailable
    // one can be tried again.
    if (m_IsAdSecondChanceUsed) {
        return;
    }
    // The advert ends frames later; the canvas may be gone by then.
    const engine::Handle<UIHUDCanvas> self(*this);
    RequestRewardedAd(SECOND_CHANCE_AD_PLACEMENT, [self](AdResult result) {
        if (UIHUDCanvas* canvas = self.Get()) {
            canvas->OnAdSecondChanceFinished(result);
        }
    });
}

void UIHUDCanvas::OnAdSecondChanceFinished(AdResult result) {
    // Only a game over still waiting for its answer goes on: the window may have been left
    // another way while the advert showed.
    const UIGameOverWindow* window = m_GameOverWindow.Get();
    // The flag is tested again because a second request made before the first result would have
    // passed the check in WatchAdForSecondChance(); only the first watched advert counts.
    if (result != AdResult::WATCHED || m_IsAdSecondChanceUsed || window == nullptr || !window->IsShown()) {
        return;
    }
    // Set before the event goes out, so a handler that asks IsAdSecondChanceOffered() already gets
    // false.
    m_IsAdSecondChanceUsed = true;
    if (engine::Button* button = m_SecondChanceAdButton.Get()) {
        button->SetInteractable(false);
    }
    EventManager::NotifyEvent(MissionEvents::CONTINUE_SECOND_CHANCE);
}

// Undoes both effects of a used advert, the flag and the disabled button; the two must change
// together or the button would disagree with the check behind it.
void UIHUDCanvas::OfferAdSecondChance() {
    m_IsAdSecondChanceUsed = false;
    if (engine::Button* button = m_SecondChanceAdButton.Get()) {
        button->SetInteractable(true);
    }
}

void UIHUDCanvas::ReturnToMainMenu() { EventManager::NotifyEvent(MissionEvents::ABORT_GAME); }

void UIHUDCanvas::RestartWave() {
    EventManager::NotifyEvent(MissionEvents::RESTART_WAVE);
    // Comes after the event so that the text reads the position as the restart's handlers left it.
    SetWaveTextRefreshed();
}

void UIHUDCanvas::ExitBonusStage() {
    // The pause comes before the question, and each answer settles it: cancelling resumes the
    // stage, confirming aborts it.
    EventManager::NotifyEvent(StageEvents::BONUS_STAGE_PAUSED);
    PopupData popup;
    popup.text = LocalizationManager::GetValueOrKey(EXIT_STAGE_KEY);
    popup.type = PopupType::CONFIRMATION;
    popup.callback = [] {
        // The bonus stage is ended first, then the game around it.
        EventManager::NotifyEvent(StageEvents::BONUS_STAGE_ABORTED);
        EventManager::NotifyEvent(MissionEvents::ABORT_GAME);
    };
    popup.cancelCallback = [] { EventManager::NotifyEvent(StageEvents::BONUS_STAGE_RESUMED); };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, popup);
}

void UIHUDCanvas::BindContinueGameAd(engine::Button& button) { Bind(button, &UIHUDCanvas::ContinueGameAd, "ContinueGameAd"); }

void UIHUDCanvas::BindWatchAdForSecondChance(engine::Button& button) {
    // Remembered because the button is disabled after a watched advert and enabled again for a new
    // attempt.
    m_SecondChanceAdButton = &button;
    Bind(button, &UIHUDCanvas::WatchAdForSecondChance, "WatchAdForSecondChance");
}

void UIHUDCanvas::BindReturnToMainMenu(engine::Button& button) {
    Bind(button, &UIHUDCanvas::ReturnToMainMenu, "ReturnToMainMenu");
}

void UIHUDCanvas::BindRestartWave(engine::Button& button) { Bind(button, &UIHUDCanvas::RestartWave, "RestartWave"); }

void UIHUDCanvas::BindExitBonusStage(engine::Button& button) {
    Bind(button, &UIHUDCanvas::ExitBonusStage, "ExitBonusStage");
}

// The name is not derived from `target`, so the two must be kept in step by hand when a target is
// renamed.
void UIHUDCanvas::Bind(engine::Button& button, void (UIHUDCanvas::*target)(), std::string_view name) {
    BindClick(button, *this, target, fmt::format("UIHUDCanvas.{}", name));
}

} // namespace bulwark
