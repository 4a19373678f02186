/*
 * Adds up kill rewards during a wave and offers them for a claim once the wave is cleared. Events
 * drive it: kills raise m_StoredAmount, a cleared wave writes the caption and may show the button,
 * and a new wave, a main scene load or an abort resets both. Claim does not pay by itself; it
 * sends a coin flight event that carries the multiplied amount.
 */
#include "ui/UIClaimEndWaveCoins.h"

#include "core/CoinSpawnData.h"
#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/SceneEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/ZombieEvents.h"
#include "enemies/Boss.h"
#include "enemies/Zombie.h"
#include "mission/StageController.h"
#include "ui/UIBouncingButton.h"
#include "ui/UICoinAddAnimation.h"
#include "ui/UIKeyShortcut.h"
#include "ui/UIManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bulwark {

std::string UIClaimEndWaveCoins::ClaimText() const {
    // The amount is widened before the multiplication, so the product in the caption is computed
    // in 64 bits.
    return LocalizationManager::GetValueOrKey(CLAIM_KEY) + " +" +
           std::to_string(static_cast<long long>(m_StoredAmount) * m_MultiplyAmount);
}

void UIClaimEndWaveCoins::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(ZombieEvents::ZOMBIE_KILLED, this, &UIClaimEndWaveCoins::OnZombieKilled),
        EventManager::Subscribe(ZombieEvents::BOSS_KILLED, this, &UIClaimEndWaveCoins::OnBossKilled),
        EventManager::Subscribe<int>(MissionEvents::START_NEW_WAVE, [this](int /*wave*/) { Reset(); }),
        EventManager::Subscribe<>(SceneEvents::MAIN_SCENE_LOAD_FINISHED, [this] { Reset(); }),
        EventManager::Subscribe<>(MissionEvents::ABORT_GAME, [this] { Reset(); }),
        EventManager::Subscribe<int>(UIEvents::UI_LANGUAGE_CHANGED,
                                     [this](int /*language*/) { RefreshText(); }),
        EventManager::Subscribe(MissionEvents::WAVE_CLEARED, this, &UIClaimEndWaveCoins::OnWaveCleared),
    };
    // Writes a caption at once, so the text does not wait for the first cleared wave or language
    // change.
    RefreshText();
}

void UIClaimEndWaveCoins::Claim() {
    SetButtonShown(false);
    if (m_StoredAmount == 0) {
        return; // nothing to pay, or already claimed
    }
    // Without a source object or a wallet the flight keeps the default points of CoinSpawnData,
    // and the amount is sent all the same.
    CoinSpawnData flight;
    if (engine::SceneObject* source = m_SourceCoinTransform.Get()) {
        flight.source = UICoinAddAnimation::ScreenPointOf(*source);
    }
    if (const UIManager* ui = Managers::UIManager.Get()) {
        if (const engine::Transform* wallet = ui->WalletTransform()) {
            flight.destination = UICoinAddAnimation::ScreenPointOf(wallet->GetSceneObject());
        }
    }
    flight.addAmount = m_MultiplyAmount * m_StoredAmount;
    // Claimed once: a second press (or its key) must not pay the same kills again.
    m_StoredAmount = 0;
    EventManager::NotifyEvent<CoinSpawnData>(UIEvents::UI_SPAWN_COIN_ANIMATION, flight);
}

void UIClaimEndWaveCoins::RefreshText() {
    engine::Text* const text = m_StoredAmountText.Get();
    if (text == nullptr) {
        return;
    }
    const UIBouncingButton* const button = m_ClaimStoredButton.Get();
    const auto* const shortcut =
        button != nullptr ? button->GetSceneObject().GetComponent<UIKeyShortcut>() : nullptr;
    // A UIKeyShortcut on the button's object gets to wrap the caption with its own text; without
    // one the plain claim text is used.
    text->SetText(shortcut != nullptr ? shortcut->Caption(ClaimText()) : ClaimText());
}

void UIClaimEndWaveCoins::OnZombieKilled(Zombie& zombie) {
    m_StoredAmount += zombie.KillReward();
}

void UIClaimEndWaveCoins::OnBossKilled(Boss& boss) {
    m_StoredAmount += boss.KillReward();
}

void UIClaimEndWaveCoins::OnWaveCleared(int /*wave*/) {
    // Kills and Reset leave the caption alone, so it is brought up to date here, before the button
    // can appear.
    RefreshText();
    const StageController* stages = Managers::StageController.Get();
    // No claim is offered after the stage's last wave, nor when the kills brought nothing.
    if ((stages != nullptr && stages->IsLastWave()) || m_StoredAmount == 0) {
        return;
    }
    SetButtonShown(true);
}

// An amount not claimed by the time the next wave starts is dropped, so rewards do not carry over
// between waves.
void UIClaimEndWaveCoins::Reset() {
    m_StoredAmount = 0;
    SetButtonShown(false);
}

void UIClaimEndWaveCoins::SetButtonShown(bool shown) {
    UIBouncingButton* button = m_ClaimStoredButton.Get();
    if (button == nullptr) {
        return;
    }
    button->GetSceneObject().SetActive(shown);
    if (shown) {
        button->StartBounce();
    } else {
        button->StopBounce();
    }
}

} // namespace bulwark
