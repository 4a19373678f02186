/*
 * Spreads the weapons of one class over a fixed set of slots. Fill writes to every slot, and
 * RefreshSlots later repaints just those that hold a weapon.
 */
#include "ui/UIActualWeaponList.h"

#include "ui/UISelectableWeaponItemSlot.h"
#include "weapons/WeaponInfo.h"

#include "engine/platform/Log.h"

namespace bulwark {

void UIActualWeaponList::Fill(const std::vector<WeaponInfo*>& weapons) {
    if (weapons.size() > m_Slots.size()) {
        engine::Log::Error(
            "Weapon list: {} weapons in one class, the list has {} slots; the rest are not shown",
            weapons.size(), m_Slots.size());
    }
    // Runs over the slots, not the weapons, to clear what a longer list left behind: 3 weapons in
    // 5 slots hand nullptr to slots 3 and 4.
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        if (UISelectableWeaponItemSlot* slot = m_Slots[i].Get()) {
            slot->SetWeapon(i < weapons.size() ? weapons[i] : nullptr);
        }
    }
}

void UIActualWeaponList::RefreshSlots(int selectedWeaponID) {
    for (const auto& handle : m_Slots) {
        UISelectableWeaponItemSlot* slot = handle.Get();
        if (slot != nullptr && slot->Weapon() != nullptr) {
            slot->Repaint(selectedWeaponID);
        }
    }
}

} // namespace bulwark
