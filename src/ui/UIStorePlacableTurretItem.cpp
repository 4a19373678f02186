/*
 * Turns drags on a turret item into begin, step and end events. A drag starts only if Init
 * accepted a turret entry, and m_Dragging then pairs that begin with a single end, whether the
 * finger lifts or the item is disabled first.
 */
#include "ui/UIStorePlacableTurretItem.h"

#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "turrets/TurretInfo.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace bulwark {

void UIStorePlacableTurretItem::Init(StoreInfo& info) {
    // A failed cast also drops the entry of an earlier Init, so a reused item cannot drag out its
    // previous turret.
    m_Info = dynamic_cast<TurretInfo*>(&info);
    if (m_Info == nullptr) {
        engine::Log::Error("UIStorePlacableTurretItem on {}: {} (id {}) is not a turret",
                           GetSceneObject().Name(), info.Name(), info.ID());
        return;
    }
    UIStoreItemBase::Init(info);
}

void UIStorePlacableTurretItem::OnBeginDrag(engine::PointerEventData& /*data*/) {
    if (m_Info == nullptr) {
        return;
    }
    m_Dragging = true;
    EventManager::NotifyEvent<TurretInfo&>(UIEvents::UI_DRAG_BEGIN, *m_Info);
}

void UIStorePlacableTurretItem::OnDrag(engine::PointerEventData& /*data*/) {
    if (m_Dragging) {
        EventManager::NotifyEvent(UIEvents::UI_DRAG);
    }
}

void UIStorePlacableTurretItem::OnEndDrag(engine::PointerEventData& /*data*/) {
    EndDrag();
}

void UIStorePlacableTurretItem::OnDisable() {
    EndDrag();
}

void UIStorePlacableTurretItem::EndDrag() {
    if (!m_Dragging) {
        return;
    }
    // Cleared before the event, so a listener that disables this item finds no drag left to end.
    m_Dragging = false;
    EventManager::NotifyEvent(UIEvents::UI_DRAG_END);
}

} // namespace bulwark
