/*
 * Routes store requests from the event bus to two windows. A purchase or upgrade request fills the
 * matching window through its Refresh and then opens it, and the completion event closes it again.
 * The controller stores no request itself; the data and callback are passed on to the window. A
 * request that cannot be shown is logged and dropped.
 */
#include "ui/UIDisplayWindowController.h"

#include "core/EventManager.h"
#include "core/EventTracer.h"
#include "core/events/UIEvents.h"
#include "store/StoreInfo.h"
#include "ui/UIPurchaseDisplay.h"
#include "ui/UIUpgradeDisplay.h"

#include "engine/platform/Log.h"

namespace bulwark {

void UIDisplayWindowController::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_TRIGGER_PURCHASE, this,
                                &UIDisplayWindowController::OnTriggerPurchase),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_UPGRADE, this,
                                &UIDisplayWindowController::OnTriggerUpgrade),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE, this,
                                &UIDisplayWindowController::OnPurchaseComplete),
        EventManager::Subscribe(UIEvents::UI_TRIGGER_UPGRADE_COMPLETE, this,
                                &UIDisplayWindowController::OnUpgradeComplete),
    };
    // Calls the completion handlers directly, without raising their events, to bring both windows
    // to the closed state.
    OnPurchaseComplete();
    OnUpgradeComplete();
}

void UIDisplayWindowController::OnDestroy() {
    m_Subscriptions.Reset();
}

void UIDisplayWindowController::OnTriggerPurchase(DisplayWindowData data) {
    UIPurchaseDisplay* display = m_PurchaseDisplay.Get();
    // One test covers both failures, and the message names the missing window first if both are
    // missing.
    if (display == nullptr || data.info == nullptr) {
        engine::Log::Error("UI_TRIGGER_PURCHASE: {}",
                           display == nullptr ? "no purchase window" : "no entry to show");
        return;
    }
    // Filled before it is opened, so the window appears with the new entry's content.
    display->Refresh(data);
    display->Open();
}

void UIDisplayWindowController::OnTriggerUpgrade(StoreInfo& info, std::function<void()> callback) {
    UIUpgradeDisplay* display = m_UpgradeDisplay.Get();
    if (display == nullptr) {
        engine::Log::Error("UI_TRIGGER_UPGRADE: no upgrade window for {} (id {})", info.Name(), info.ID());
        return;
    }
    // Unlike the purchase window, this one reports whether it could take the entry. On false it is
    // not opened, and one already open is not closed.
    if (display->Refresh(info, std::move(callback))) {
        display->Open();
    }
}

void UIDisplayWindowController::OnPurchaseComplete() {
    if (UIPurchaseDisplay* display = m_PurchaseDisplay.Get()) {
        display->Close();
    }
}

void UIDisplayWindowController::OnUpgradeComplete() {
    if (UIUpgradeDisplay* display = m_UpgradeDisplay.Get()) {
        display->Close();
    }
}

// The callback is left out, as a function has no value to write. A missing entry is written as
// null, so the "info" key is present in every trace.
void WriteTraceValue(TraceWriter& writer, const UIDisplayWindowController::DisplayWindowData& data) {
    writer.BeginObject();
    writer.Key("info");
    if (data.info != nullptr) {
        WriteTraceValue(writer, *data.info);
    } else {
        writer.Null();
    }
    writer.Key("buttonText");
    writer.String(data.buttonText);
    writer.Key("enable");
    writer.Bool(data.enable);
    writer.EndObject();
}

} // namespace bulwark
