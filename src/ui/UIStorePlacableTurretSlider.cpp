/*
 * Lists the mission's purchased turrets, rebuilding the whole list on each Refresh and whenever a
 * turret is placed. Init leaves the slider empty, so a Refresh must follow to fill it.
 */
#include "ui/UIStorePlacableTurretSlider.h"

#include "core/EventManager.h"
#include "core/Managers.h"
#include "core/events/TurretEvents.h"
#include "mission/MissionManager.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretInfo.h"

namespace bulwark {

void UIStorePlacableTurretSlider::Init() {
    MakePool();
    ClearItems();
}

void UIStorePlacableTurretSlider::Refresh() {
    // Clearing comes before the mission lookup, so without a mission the slider ends up empty
    // instead of showing old items.
    ClearItems();
    const MissionManager* mission = Managers::MissionManager.Get();
    if (mission == nullptr) {
        return;
    }
    for (TurretInfo* info : mission->PurchasedTurretArray()) {
        AddItem(*info);
    }
}

void UIStorePlacableTurretSlider::OnCreate() {
    m_TurretPlaced = EventManager::Subscribe(TurretEvents::TURRET_PLACED, this,
                                             &UIStorePlacableTurretSlider::OnTurretPlaced);
}

void UIStorePlacableTurretSlider::OnTurretPlaced(TurretBase& /*turret*/) {
    Refresh();
}

void UIStorePlacableTurretSlider::OnDestroy() {
    m_TurretPlaced.Reset();
}

} // namespace bulwark
