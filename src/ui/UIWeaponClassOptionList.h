#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace bulwark {

class UIWeaponClassOptionListSlot;

/// The class slots of the weapon tab's carousel, in their on-screen order.
class UIWeaponClassOptionList final : public engine::Component {
public:
    std::vector<engine::Handle<UIWeaponClassOptionListSlot>> m_Slots;

    /// Slot k shows class `classes[k]`; `selectedClass` is marked; a class has its unlocked mark
    /// when one of its weapons has `hasUnlockedIndicator`.
    void Fill(const std::vector<int>& classes, int selectedClass);
};

} // namespace bulwark
