/*
 * The rifle type gets the rifle recoil and every other value the pistol's; both are function
 * statics, so the returned reference stays valid.
 */
#include "weapons/WeaponRecoilBase.h"

#include "weapons/ClassicAutomaticRifleRecoil.h"
#include "weapons/PistolRecoil.h"

namespace bulwark {

const WeaponRecoilBase& WeaponRecoilBase::For(WeaponRecoilType type) {
    static const PistolRecoil pistol;
    static const ClassicAutomaticRifleRecoil rifle;
    return type == WeaponRecoilType::CLASSIC_AUTOMATIC_RIFLE ? static_cast<const WeaponRecoilBase&>(rifle) : pistol;
}

} // namespace bulwark
