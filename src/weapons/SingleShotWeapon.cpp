/*
 * Refuses another shot while m_Firing, which PreFire sets, remains set.
 */
#include "weapons/SingleShotWeapon.h"

namespace bulwark {

bool SingleShotWeapon::CanFire() const { return Weapon::CanFire() && !m_Firing; }

} // namespace bulwark
