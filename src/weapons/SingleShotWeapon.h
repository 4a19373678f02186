#pragma once

#include "weapons/Weapon.h"

namespace bulwark {

/// Fires once per trigger press: `Firing` stays set from the first shot until the release.
class SingleShotWeapon final : public Weapon {
public:
    using Weapon::Weapon;
    [[nodiscard]] bool CanFire() const override;
};

} // namespace bulwark
