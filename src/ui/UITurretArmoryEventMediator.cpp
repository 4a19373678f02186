/*
 * Fills the turret tab with slots built from the store catalogue and keeps one turret selected.
 * Init makes the slots and then picks the first selection; from there each slot's click comes back
 * through SelectTurret, which stores the id and has the slots repaint themselves against it. The
 * id is the only selection state, so the turret's entry is looked up again on each request.
 */
#include "ui/UITurretArmoryEventMediator.h"

#include "turrets/TurretInfo.h"
#include "ui/UISelectableTurretItemSlot.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace bulwark {

engine::Routine UITurretArmoryEventMediator::Init() {
    // The base canvas has to finish its own initialisation before slots are added.
    co_await UICanvasBase::Init();
    MakeSlots();
    TurretInfo* initial = TurretInfo::Find(INITIAL_TURRET_ID);
    if (initial == nullptr && !m_ActualTurretList.empty()) {
        // A catalogue without that turret starts on the first one shown.
        if (UISelectableTurretItemSlot* first = m_ActualTurretList.front().Get()) {
            initial = first->Info();
        }
    }
    // With no turret to start on, the id stays -1 and no slot is refreshed.
    if (initial != nullptr) {
        SelectTurret(*initial);
    }
}

void UITurretArmoryEventMediator::Open() {
    EnableList(true);
    UICanvasBase::Open();
}

void UITurretArmoryEventMediator::Close() {
    UICanvasBase::Close();
    EnableList(false);
}

void UITurretArmoryEventMediator::SelectTurret(TurretInfo& info) {
    m_CurrentSelectedTurretID = info.ID();
    RefreshSlots();
}

TurretInfo* UITurretArmoryEventMediator::CurrentSelectedTurret() const {
    // A negative id means nothing was selected yet, so the catalogue is not asked.
    return m_CurrentSelectedTurretID < 0 ? nullptr : TurretInfo::Find(m_CurrentSelectedTurretID);
}

std::vector<UISelectableTurretItemSlot*> UITurretArmoryEventMediator::ActualTurretList() const {
    std::vector<UISelectableTurretItemSlot*> slots;
    for (const engine::Handle<UISelectableTurretItemSlot>& handle : m_ActualTurretList) {
        // Slots that no longer exist are left out, so a position in the result need not match the
        // one in m_ActualTurretList.
        if (UISelectableTurretItemSlot* slot = handle.Get()) {
            slots.push_back(slot);
        }
    }
    return slots;
}

void UITurretArmoryEventMediator::MakeSlots() {
    // Running Init again must not add a second set of slots.
    if (!m_ActualTurretList.empty()) {
        return;
    }
    engine::SceneObject* parent = m_TurretSlotParent.Get();
    if (parent == nullptr || !m_TurretSlotTemplate) {
        engine::Log::Error("UITurretArmoryEventMediator on {}: no slot template or parent; the tab stays empty",
                           GetSceneObject().Name());
        return;
    }
    const auto& catalogue = TurretInfo::dict();
    if (catalogue.empty()) {
        engine::Log::Error("UITurretArmoryEventMediator: the turret catalogue is empty; the tab stays empty");
        return;
    }
    // Any entry lists the store's turrets; the first is the designer's choice.
    const std::vector<StoreInfo*>& turrets = catalogue.begin()->second->StoreInfos();
    // Six store entries give four slots, two entries give two.
    const std::size_t count = std::min<std::size_t>(turrets.size(), TURRET_CLASS_COUNT);
    // The click callbacks hold a handle instead of `this`, so a click after the tab is gone does
    // nothing.
    const engine::Handle<UITurretArmoryEventMediator> self(*this);
    for (std::size_t i = 0; i < count; ++i) {
        auto* turret = dynamic_cast<TurretInfo*>(turrets[i]);
        if (turret == nullptr) {
            continue;
        }
        // The index is the place in the store list, not a count of slots made: if entry 1 is no
        // turret, the slots get 0, 2 and 3.
        UISelectableTurretItemSlot& slot = m_TurretSlotTemplate(*parent, static_cast<int>(i));
        slot.Init(*turret, [self](TurretInfo& clicked) {
            if (UITurretArmoryEventMediator* tab = self.Get()) {
                tab->SelectTurret(clicked);
            }
        });
        m_ActualTurretList.emplace_back(slot);
    }
}

void UITurretArmoryEventMediator::RefreshSlots() {
    for (UISelectableTurretItemSlot* slot : ActualTurretList()) {
        slot->Refresh(m_CurrentSelectedTurretID);
    }
}

void UITurretArmoryEventMediator::EnableList(bool enabled) {
    if (engine::ScrollRect* list = turretList.Get()) {
        list->SetEnabled(enabled);
    }
}

} // namespace bulwark
