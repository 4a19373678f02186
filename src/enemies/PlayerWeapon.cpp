#include "enemies/PlayerWeapon.h"

namespace bulwark {

PlayerWeaponStats PlayerWeapon::Current() {
    if (s_Reader != nullptr) {
        return s_Reader();
    }
    // The player character joins with the combat subsystem; until then nobody holds a weapon.
    return {};
}

void PlayerWeapon::SetReader(Reader reader) noexcept { s_Reader = reader; }

} // namespace bulwark
