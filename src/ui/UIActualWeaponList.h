#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace bulwark {

class UISelectableWeaponItemSlot;
class WeaponInfo;

/// The weapon slots of the weapon tab: the weapons of the selected class in order, the slots
/// beyond them hidden.
class UIActualWeaponList final : public engine::Component {
public:
    std::vector<engine::Handle<UISelectableWeaponItemSlot>> m_Slots;

    /// Slot i shows `weapons[i]`; weapons beyond the slots are left out with an error.
    void Fill(const std::vector<WeaponInfo*>& weapons);
    /// Every shown slot repaints for the selected weapon.
    void RefreshSlots(int selectedWeaponID);
};

} // namespace bulwark
