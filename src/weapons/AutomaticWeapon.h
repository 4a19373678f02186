#pragma once

#include "weapons/Weapon.h"

namespace bulwark {

/// Fires for as long as the trigger is held.
class AutomaticWeapon final : public Weapon {
public:
    using Weapon::Weapon;
};

} // namespace bulwark
