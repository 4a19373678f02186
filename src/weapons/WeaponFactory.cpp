/*
 * Chooses the concrete weapon class from the entry's weaponType alone; the caller owns the result
 * and has to check it for null.
 */
#include "weapons/WeaponFactory.h"

#include "weapons/AutomaticWeapon.h"
#include "weapons/SingleShotWeapon.h"

namespace bulwark {

std::unique_ptr<Weapon> WeaponFactory::CreateWeapon(WeaponInfo& info) {
    switch (info.weaponType) {
    case WeaponType::AUTOMATIC:
        return std::make_unique<AutomaticWeapon>(info);
    case WeaponType::SINGLE:
        return std::make_unique<SingleShotWeapon>(info);
    default:
        return nullptr;
    }
}

} // namespace bulwark
