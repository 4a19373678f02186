/*
 * Turns bus events into visible popups and keeps two shared things in step with them: the screen
 * blocker and the game's time scale. A request fills a popup through Init and then activates its
 * object; closing arrives as a separate event that carries the popup. Generic popups and the
 * statistics panel stop time, while purchase and upgrade questions just raise the blocker. Whether
 * the blocker may go is read from the objects' active state plus the pending flag, so an object
 * has to be deactivated before that is asked.
 */
#include "ui/UIPopupManager.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/events/UIEvents.h"
#include "mission/StatisticsPopupData.h"
#include "store/IUpgradeableInfo.h"
#include "store/StoreInfo.h"
#include "ui/StatisticsPopup.h"
#include "ui/UIPopupBase.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace bulwark {

namespace {

// The purchase popup is found through this fixed slot, because its record's type field holds a
// price and cannot serve as an index.
constexpr std::size_t PURCHASE_INDEX = static_cast<std::size_t>(PopupType::PURCHASE);

bool IsShown(const UIPopupBase* popup) { return popup != nullptr && popup->GetSceneObject().ActiveSelf(); }

} // namespace

void UIPopupManager::OnStart() {
    m_TextBuilder.reserve(TEXT_BUILDER_CAPACITY);
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_TRIGGER_POPUP, this, &UIPopupManager::OnTriggerPopup),
        EventManager::Subscribe(UIEvents::UI_CLOSE_POPUP, this, &UIPopupManager::OnClosePopup),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_PURCHASE_CONFIRMATION, this,
                                &UIPopupManager::OnPurchaseConfirmation),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_UPGRADE_CONFIRMATION, this,
                                &UIPopupManager::OnUpgradeConfirmation),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_STAGE_STATS_POPUP, this, &UIPopupManager::OnStatsPopup),
    };
    for (const engine::Handle<UIPopupBase>& popup : m_Popups) {
        if (UIPopupBase* shown = popup.Get()) {
            shown->GetSceneObject().SetActive(false);
        }
    }
    if (StatisticsPopup* panel = statsPopup.Get()) {
        panel->GetSceneObject().SetActive(false);
    }
    SetBlockerShown(false);
}

void UIPopupManager::OnDestroy() { m_Subscriptions.Reset(); }

void UIPopupManager::OnTriggerPopup(PopupData data) {
    if (m_ActivePopup != PopupType::NONE) {
        return; // one question at a time; the requester's callbacks never run
    }
    // NONE equals POPUP_COUNT, so it and any value above it are treated as a missing popup instead
    // of reading past the array.
    const auto index = static_cast<std::size_t>(data.type);
    UIPopupBase* popup = index < POPUP_COUNT ? m_Popups[index].Get() : nullptr;
    if (popup == nullptr) {
        engine::Log::Error("UI_TRIGGER_POPUP: no popup of type {} (\"{}\")", static_cast<int>(data.type), data.text);
        return;
    }
    StopTime();
    SetBlockerShown(true);
    popup->Init(data);
    m_ActivePopup = data.type;
    popup->GetSceneObject().SetActive(true);
}

void UIPopupManager::OnClosePopup(UIPopupBase& popup) {
    // With no generic popup active the index equals POPUP_COUNT and the lookup is skipped. The
    // address comparison keeps the active popup registered when a different one closes over it.
    const auto active = static_cast<std::size_t>(m_ActivePopup);
    if (active < POPUP_COUNT && m_Popups[active].Get() == &popup) {
        m_ActivePopup = PopupType::NONE;
    }
    popup.GetSceneObject().SetActive(false);
    // Time comes back with the last popup that stops it, not with a question asked over it.
    if (m_ChangedTimeScale && m_ActivePopup == PopupType::NONE && !IsShown(statsPopup.Get())) {
        engine::Time::SetTimeScale(m_LastTimeScale);
        m_ChangedTimeScale = false;
    }
    // Has to follow the deactivation, or the closing popup would still count as open. The blocker
    // stays while another popup is shown or the statistics delay is running.
    if (!AnyPopupOpen()) {
        SetBlockerShown(false);
    }
}

void UIPopupManager::OnPurchaseConfirmation(StoreInfo& info, std::function<void()> callback) {
    BeginText("prompt.purchase");
    ReplaceInText("{NAME}", info.Name());
    ReplaceInText("{VALUE}", std::to_string(info.Cost()));
    ShowPurchase(info.Cost(), std::move(callback));
}

void UIPopupManager::OnUpgradeConfirmation(StoreInfo& info, std::function<void()> callback) {
    // Covers both an entry that cannot be upgraded and one with no further form. The price asked
    // is the next form's: an entry costing 100 whose next form costs 250 is offered at 250.
    const auto* upgradeable = dynamic_cast<const IUpgradeableInfo*>(&info);
    const StoreInfo* next = upgradeable != nullptr ? upgradeable->UpgradeableForm() : nullptr;
    if (next == nullptr) {
        engine::Log::Error("UI_TRIGGER_UPGRADE_CONFIRMATION: {} (id {}) has no upgrade form; nothing to ask",
                           info.Name(), info.ID());
        return;
    }
    BeginText("prompt.upgrade");
    ReplaceInText("{NAME1}", info.Name());
    ReplaceInText("{NAME2}", next->Name());
    ReplaceInText("{VALUE}", std::to_string(next->Cost()));
    ShowPurchase(next->Cost(), std::move(callback));
}

void UIPopupManager::OnStatsPopup(StatisticsPopupData data) { StartRoutine(ShowStatistics(std::move(data))); }

engine::Routine UIPopupManager::ShowStatistics(StatisticsPopupData data) {
    // Set before the wait, so that another popup closing meanwhile finds AnyPopupOpen true and
    // leaves the blocker up. The record is taken by value because it has to survive the
    // suspension.
    m_StatisticsPending = true;
    SetBlockerShown(true);
    co_await engine::WaitForSeconds(STATISTICS_DELAY);
    m_StatisticsPending = false;
    StatisticsPopup* panel = statsPopup.Get();
    if (panel == nullptr) {
        engine::Log::Error("UI_TRIGGER_STAGE_STATS_POPUP: no statistics panel; the stage goes on unconfirmed");
        // The pending flag is already down, so just the popups really on screen keep the blocker.
        if (!AnyPopupOpen()) {
            SetBlockerShown(false);
        }
        if (data.confirmationCallback) {
            data.confirmationCallback();
        }
        co_return;
    }
    StopTime();
    panel->Initialize(data);
    panel->GetSceneObject().SetActive(true);
}

void UIPopupManager::ShowPurchase(int price, std::function<void()> callback) {
    UIPopupBase* popup = m_Popups[PURCHASE_INDEX].Get();
    if (popup == nullptr) {
        engine::Log::Error("UIPopupManager: no purchase popup for \"{}\"", m_TextBuilder);
        return;
    }
    PopupData record;
    record.text = m_TextBuilder;
    record.type = static_cast<PopupType>(price); // the purchase popup reads its price from the type field
    record.callback = std::move(callback);
    SetBlockerShown(true);
    popup->Init(record);
    popup->GetSceneObject().SetActive(true);
}

void UIPopupManager::BeginText(std::string_view key) {
    m_TextBuilder.clear();
    m_TextBuilder += LocalizationManager::GetValueOrKey(key);
}

void UIPopupManager::ReplaceInText(std::string_view placeholder, std::string_view value) {
    LocalizationManager::ReplaceAll(m_TextBuilder, placeholder, value);
}

// A scale already at 0 is left alone, which keeps the saved value intact when popups overlap. From
// 1.5, the first call saves 1.5 and sets 0, a second call changes nothing, and the last close
// gives 1.5 back. If the game was paused beforehand, the flag stays false and closing does not
// resume it.
void UIPopupManager::StopTime() {
    const float scale = engine::Time::TimeScale();
    if (scale > 0.0f) {
        m_LastTimeScale = scale;
        engine::Time::SetTimeScale(0.0f);
        m_ChangedTimeScale = true;
    }
}

bool UIPopupManager::AnyPopupOpen() const {
    if (m_StatisticsPending || IsShown(statsPopup.Get())) {
        return true;
    }
    for (const engine::Handle<UIPopupBase>& popup : m_Popups) {
        if (IsShown(popup.Get())) {
            return true;
        }
    }
    return false;
}

void UIPopupManager::SetBlockerShown(bool shown) {
    if (engine::Image* blocker = m_ScreenBlocker.Get()) {
        blocker->GetSceneObject().SetActive(shown);
    }
}

} // namespace bulwark
