/*
 * Paints the carousel's slots from a list of class ids in one pass, giving each assigned slot its
 * picture and both of its marks.
 */
#include "ui/UIWeaponClassOptionList.h"

#include "core/Managers.h"
#include "economy/InventoryManager.h"
#include "ui/UIWeaponClassOptionListSlot.h"
#include "weapons/WeaponInfo.h"

#include <algorithm>

namespace bulwark {

namespace {

// A class without weapons has no mark, since any_of is false for an empty range.
bool HasUnlockedWeapon(int classID) {
    const auto& weapons = WeaponInfo::GetAllInfosInAGroup(static_cast<WeaponClassGroup>(classID));
    return std::any_of(weapons.begin(), weapons.end(),
                       [](const WeaponInfo* info) { return info->hasUnlockedIndicator; });
}

} // namespace

void UIWeaponClassOptionList::Fill(const std::vector<int>& classes, int selectedClass) {
    const InventoryManager* inventory = Managers::InventoryManager.Get();
    // The shorter list decides: six classes on four slots fill four, and slots beyond the given
    // classes keep what they showed.
    const std::size_t count = std::min(classes.size(), m_Slots.size());
    for (std::size_t k = 0; k < count; ++k) {
        UIWeaponClassOptionListSlot* slot = m_Slots[k].Get();
        if (slot == nullptr) {
            continue;
        }
        const int classID = classes[k];
        // Without an inventory the icon name is empty, but the slot still gets its class id and
        // marks.
        slot->SetClass(classID, inventory != nullptr
                                    ? inventory->GetWeaponClassData(classID).weaponClassSprite
                                    : std::string());
        slot->SetSelected(classID == selectedClass);
        slot->SetUnlockedIndicator(HasUnlockedWeapon(classID));
    }
}

} // namespace bulwark
