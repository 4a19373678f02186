#pragma once

#include "core/EventSubscription.h"
#include "core/events/PopupData.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Image;
}

namespace bulwark {

class StatisticsPopup;
class StoreInfo;
class UIPopupBase;
struct StatisticsPopupData;

/// Shows the popups requested over the bus over a full-screen blocker: one generic popup at a
/// time ("UI_TRIGGER_POPUP", game time stopped while it is open), the purchase and upgrade
/// questions ("UI_TRIGGER_PURCHASE_CONFIRMATION", "UI_TRIGGER_UPGRADE_CONFIRMATION", which build
/// their own text and leave time running) and the end-of-stage statistics panel
/// ("UI_TRIGGER_STAGE_STATS_POPUP", time stopped after a delay of game time).
///
/// Time is stopped only when it was running, and given back only by the popup that stopped it,
/// once no popup that stops time is open any more: a popup opened while the game is paused
/// leaves it paused.
class UIPopupManager final : public engine::Component {
public:
    /// Characters a purchase text is built in without reallocating.
    static constexpr std::size_t TEXT_BUILDER_CAPACITY = 200;
    /// Game seconds between the end of a stage and its statistics panel.
    static constexpr float STATISTICS_DELAY = 2.0f;
    static constexpr std::size_t POPUP_COUNT = static_cast<std::size_t>(PopupType::NONE);

    engine::Handle<engine::Image> m_ScreenBlocker;
    /// The popups by PopupType, NOTIFICATION to PURCHASE.
    std::array<engine::Handle<UIPopupBase>, POPUP_COUNT> m_Popups;
    engine::Handle<StatisticsPopup> statsPopup;

    /// The open generic popup, NONE without one.
    [[nodiscard]] PopupType ActivePopup() const noexcept { return m_ActivePopup; }

protected:
    /// Listens to the requests, then hides the blocker, every popup and the statistics panel.
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnTriggerPopup(PopupData data);
    void OnClosePopup(UIPopupBase& popup);
    void OnPurchaseConfirmation(StoreInfo& info, std::function<void()> callback);
    void OnUpgradeConfirmation(StoreInfo& info, std::function<void()> callback);
    void OnStatsPopup(StatisticsPopupData data);

    engine::Routine ShowStatistics(StatisticsPopupData data);
    /// The purchase popup with the text in the builder, the price and the accept callback.
    void ShowPurchase(int price, std::function<void()> callback);
    /// The localized text of `key` into the builder, placeholders not yet replaced.
    void BeginText(std::string_view key);
    void ReplaceInText(std::string_view placeholder, std::string_view value);
    void StopTime();
    [[nodiscard]] bool AnyPopupOpen() const;
    void SetBlockerShown(bool shown);

    PopupType m_ActivePopup = PopupType::NONE;
    bool m_ChangedTimeScale = false;
    float m_LastTimeScale = 1.0f;
    std::string m_TextBuilder;
    /// The statistics panel is on its delay: the blocker is up, the panel not yet.
    bool m_StatisticsPending = false;
    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
