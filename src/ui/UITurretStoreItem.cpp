/*
 * Turns a turret entry into a store item whose click asks for the purchase window. Init settles
 * which turret it is, OnCreate binds the button, and each click builds the window's data afresh
 * from that entry and the wallet.
 */
#include "ui/UITurretStoreItem.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/UIEvents.h"
#include "store/Wallet.h"
#include "turrets/TurretInfo.h"
#include "ui/UIClickBinding.h"
#include "ui/UIDisplayWindowController.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

#include <string>

namespace bulwark {

void UITurretStoreItem::Init(StoreInfo& info) {
    // The cast gives null for an entry that is not a turret; OnItemClicked relies on that null to
    // do nothing.
    m_Info = dynamic_cast<TurretInfo*>(&info);
    if (m_Info == nullptr) {
        engine::Log::Error("UITurretStoreItem on {}: {} (id {}) is not a turret", GetSceneObject().Name(),
                           info.Name(), info.ID());
        return;
    }
    UIStoreItemBase::Init(info);
}

void UITurretStoreItem::OnItemClicked() {
    if (m_Info == nullptr) {
        return;
    }
    const Wallet* wallet = Managers::Wallet.Get();
    UIDisplayWindowController::DisplayWindowData data;
    data.info = m_Info;
    data.buttonText = std::to_string(m_Info->cost);
    // A missing wallet counts as too little money: the request still goes out, with its button
    // disabled.
    data.enable = wallet != nullptr && wallet->HaveEnoughMoney(m_Info->cost);
    // Captures the entry, not the item, so the callback does not depend on this item still
    // existing.
    data.callback = [info = m_Info] { info->TurretPurchaseCallback(); };
    EventManager::NotifyEvent<UIDisplayWindowController::DisplayWindowData>(UIEvents::UI_TRIGGER_PURCHASE,
                                                                            std::move(data));
}

void UITurretStoreItem::OnCreate() {
    if (engine::Button* button = GetSceneObject().GetComponent<engine::Button>()) {
        BindClick(*button, *this, &UITurretStoreItem::OnItemClicked,
                  std::string(UIEvents::UI_TRIGGER_PURCHASE));
    }
}

} // namespace bulwark
