/*
 * Turns a click on a store weapon into a request for the purchase window, whose caption, pressable
 * flag and callback depend on whether the weapon is owned at that moment. Init must first supply a
 * weapon; until then clicks and repaints do nothing. The item stores no state of its own: the
 * colour is worked out anew from the inventory and the entry whenever a gun event asks for a
 * repaint.
 */
#include "ui/UIWeaponStoreItem.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/GunEvents.h"
#include "core/events/UIEvents.h"
#include "economy/InventoryManager.h"
#include "store/Wallet.h"
#include "ui/UIClickBinding.h"
#include "ui/UIDisplayWindowController.h"
#include "ui/UITheme.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <string>

namespace bulwark {

namespace {

// Without an inventory no weapon counts as equipped, and the colour falls back to owned or not
// owned.
bool IsEquipped(const WeaponInfo& info) {
    const InventoryManager* inventory = Managers::InventoryManager.Get();
    return inventory != nullptr && inventory->IsEquipped(info.ID());
}

} // namespace

void UIWeaponStoreItem::Init(StoreInfo& info) {
    // The cast gives null for an entry that is not a weapon, so m_Info doubles as the sign that
    // the item is usable. The base class is not initialised in that case.
    m_Info = dynamic_cast<WeaponInfo*>(&info);
    if (m_Info == nullptr) {
        engine::Log::Error("UIWeaponStoreItem on {}: {} (id {}) is not a weapon", GetSceneObject().Name(),
                           info.Name(), info.ID());
        return;
    }
    UIStoreItemBase::Init(info);
    Repaint();
}

engine::Vec4 UIWeaponStoreItem::StateColor(const WeaponInfo& info) {
    // Tested before ownership, so that an equipped weapon does not show the plain owned colour.
    if (IsEquipped(info)) {
        return UITheme::STORE_ITEM_EQUIPPED;
    }
    return info.IsOwned() ? UITheme::STORE_ITEM_OWNED : UITheme::STORE_ITEM_NOT_OWNED;
}

void UIWeaponStoreItem::Repaint() {
    engine::Image* background = m_Background.Get();
    if (m_Info != nullptr && background != nullptr) {
        background->SetColor(StateColor(*m_Info));
    }
}

void UIWeaponStoreItem::OnItemClicked() {
    if (m_Info == nullptr) {
        return;
    }
    engine::Log::Info("Querying weapon with {}", m_Info->ID());
    UIDisplayWindowController::DisplayWindowData data;
    data.info = m_Info;
    if (m_Info->IsOwned()) {
        data.buttonText = EQUIP_TEXT;
        data.enable = true;
        // Runs later, from the window, so it captures the id and looks the inventory up at that
        // time. The completion event goes out even when there is no inventory.
        data.callback = [id = m_Info->ID()] {
            if (InventoryManager* inventory = Managers::InventoryManager.Get()) {
                inventory->Equip(id);
            }
            EventManager::NotifyEvent(UIEvents::UI_TRIGGER_PURCHASE_COMPLETE);
        };
    } else {
        const int price = m_Info->Cost();
        const Wallet* wallet = Managers::Wallet.Get();
        data.buttonText = std::to_string(price);
        // A price of 500 gives the caption "500", pressable only when the wallet covers 500; with
        // no wallet the button stays disabled.
        data.enable = wallet != nullptr && wallet->HaveEnoughMoney(price);
        // "GUN_PURCHASED" (no gift), then "UI_TRIGGER_PURCHASE_COMPLETE".
        data.callback = [info = m_Info] { info->OnItemPurchased(); };
    }
    EventManager::NotifyEvent<UIDisplayWindowController::DisplayWindowData>(UIEvents::UI_TRIGGER_PURCHASE,
                                                                            std::move(data));
}

void UIWeaponStoreItem::OnCreate() {
    if (engine::Button* button = GetSceneObject().GetComponent<engine::Button>()) {
        BindClick(*button, *this, &UIWeaponStoreItem::OnItemClicked, std::string(UIEvents::UI_TRIGGER_PURCHASE));
    }
    // The handlers ignore which weapon the event names, because equipping one weapon can take the
    // equipped colour away from another.
    m_Subscriptions = {
        EventManager::Subscribe<Weapon&>(GunEvents::GUN_EQUIPPED, [this](Weapon&) { Repaint(); }),
        EventManager::Subscribe<Weapon&, WeaponAttachmentType>(GunEvents::GUN_ATTACHMENT_CHANGE,
                                                               [this](Weapon&, WeaponAttachmentType) { Repaint(); }),
        EventManager::Subscribe<WeaponInfo&, bool>(GunEvents::GUN_PURCHASED,
                                                   [this](WeaponInfo&, bool) { Repaint(); }),
    };
}

void UIWeaponStoreItem::OnDestroy() {
    // The handlers capture `this` and must not be called once the item is destroyed.
    m_Subscriptions.Reset();
}

} // namespace bulwark
