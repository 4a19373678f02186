#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace bulwark {

class StoreInfo;
class TraceWriter;
class UIPurchaseDisplay;
class UIUpgradeDisplay;

/// Opens the store's purchase and upgrade windows on request and closes them when the purchase
/// or the upgrade is complete.
class UIDisplayWindowController final : public engine::Component {
public:
    /// A request to show an entry in the purchase window, payload of "UI_TRIGGER_PURCHASE".
    struct DisplayWindowData {
        StoreInfo* info = nullptr;
        /// What the purchase button does (for a turret: ask to confirm and buy).
        std::function<void()> callback;
        /// The purchase button's caption (a price, or "Equip").
        std::string buttonText;
        /// Whether the purchase button can be pressed (the money suffices).
        bool enable = false;
    };

    engine::Handle<UIPurchaseDisplay> m_PurchaseDisplay;
    engine::Handle<UIUpgradeDisplay> m_UpgradeDisplay;

protected:
    /// Listens to the requests and completions; both windows start closed.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTriggerPurchase(DisplayWindowData data);
    void OnTriggerUpgrade(StoreInfo& info, std::function<void()> callback);
    void OnPurchaseComplete();
    void OnUpgradeComplete();

    EventSubscriptions<4> m_Subscriptions;
};

/// Trace form: {"info": {"StoreInfo": id}, "buttonText": ..., "enable": ...}.
void WriteTraceValue(TraceWriter& writer, const UIDisplayWindowController::DisplayWindowData& data);

} // namespace bulwark
