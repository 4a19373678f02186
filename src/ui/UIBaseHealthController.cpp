#include "ui/UIBaseHealthController.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/Managers.h"
#include "core/events/MissionEvents.h"
#include "core/events/PopupData.h"
#include "core/events/UIEvents.h"
#include "economy/EconomyManager.h"
#include "store/Wallet.h"
#include "ui/UIClickBinding.h"
#include "ui/UIDynamicFillBar.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

constexpr std::string_view REPAIR_PROMPT_KEY = "hud.repairPrompt";
constexpr std::string_view NO_MONEY_KEY = "hud.repairNoMoney";

} // namespace

const engine::Vec4& UIBaseHealthController::ButtonColorFor(int value, int max) const {
    const double ratio = max > 0 ? static_cast<double>(static_cast<float>(value) / static_cast<float>(max)) : 0.0;
    if (ratio == 1.0) {
        return m_DefaultButtonColor;
    }
    if (ratio < HIGH_RISK_BELOW) {
        return m_HighRiskButtonColor;
    }
    return ratio < MODERATE_RISK_BELOW ? m_ModerateRiskButtonColor : m_LowRiskButtonColor;
}

void UIBaseHealthController::OnStart() {
    if (engine::Button* button = m_RepairButton.Get()) {
        button->SetInteractable(false);
        BindClick(*button, *this, &UIBaseHealthController::RepairPrompt, "UIBaseHealthController.RepairPrompt");
    }
    m_Subscription = EventManager::Subscribe(MissionEvents::BASE_HEALTH_CHANGE, this,
                                             &UIBaseHealthController::OnBaseHealthChange);
}

void UIBaseHealthController::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
        EventManager::NotifyEvent<int>(MissionEvents::ATTACK_BASE, DEVELOPER_DAMAGE);
    }
}

void UIBaseHealthController::OnBaseHealthChange(int value, int max) {
    if (UIDynamicFillBar* bar = m_FillBar.Get()) {
        bar->Fill(static_cast<float>(value), static_cast<float>(max));
    }
    if (engine::Text* text = m_HealthLeftText.Get()) {
        // Blows on a fallen base go on counting below zero; the base has nothing less than none left.
        text->SetText(std::to_string(std::max(value, 0)));
    }
    const bool full = max > 0 && value == max;
    if (engine::Button* button = m_RepairButton.Get()) {
        button->SetInteractable(!full);
    }
    if (engine::Image* image = m_ButtonImage.Get()) {
        image->SetColor(ButtonColorFor(value, max));
    }
}

void UIBaseHealthController::RepairPrompt() {
    PopupData popup;
    popup.text = LocalizationManager::GetValueOrKey(REPAIR_PROMPT_KEY);
    LocalizationManager::ReplaceAll(popup.text, "{VALUE}", std::to_string(EconomyManager::BASE_REPAIR_COST));
    popup.type = PopupType::CONFIRMATION;
    popup.callback = [] {
        const Wallet* wallet = Managers::Wallet.Get();
        if (wallet != nullptr && wallet->HaveEnoughMoney(EconomyManager::BASE_REPAIR_COST)) {
            EventManager::NotifyEvent(MissionEvents::REPAIR_BASE);
        } else {
            EventManager::NotifyEvent<std::string, bool>(UIEvents::UI_SPAWN_NOTIFICATION_TEXT,
                                                         LocalizationManager::GetValueOrKey(NO_MONEY_KEY), false);
        }
    };
    EventManager::NotifyEvent<PopupData>(UIEvents::UI_TRIGGER_POPUP, popup);
}

} // namespace bulwark
