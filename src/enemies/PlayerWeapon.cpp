#include "enemies/PlayerWeapon.h"

#include "player/Character.h"
#include "weapons/Weapon.h"

namespace bulwark {

PlayerWeaponStats PlayerWeapon::Current() {
    if (s_Reader != nullptr) {
        return s_Reader();
    }
    const Character* player = Character::Main();
    const Weapon* weapon = player != nullptr ? player->CurrentEquippedWeapon() : nullptr;
    if (weapon != nullptr) {
        return {weapon->Peneration(), weapon->HeadshotMultiplier()};
    }
    return {};
}

void PlayerWeapon::SetReader(Reader reader) noexcept { s_Reader = reader; }

} // namespace bulwark
