/*
 * Forwards stats queries to one reader function shared by the whole program.
 */
#include "enemies/PlayerWeapon.h"

namespace bulwark {

PlayerWeaponStats PlayerWeapon::Current() {
    return s_Reader != nullptr ? s_Reader() : PlayerWeaponStats{};
}

void PlayerWeapon::SetReader(Reader reader) noexcept { s_Reader = reader; }

} // namespace bulwark
