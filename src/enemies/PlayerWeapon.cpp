#include "enemies/PlayerWeapon.h"

// The player character comes with the combat subsystem; until it is in the build nobody holds a weapon.
#if __has_include("combat/Character.h")
#include "combat/Character.h"
#include "combat/Weapon.h"
#define BULWARK_HAS_CHARACTER 1
#else
#define BULWARK_HAS_CHARACTER 0
#endif

namespace bulwark {

PlayerWeaponStats PlayerWeapon::Current() {
    if (s_Reader != nullptr) {
        return s_Reader();
    }
#if BULWARK_HAS_CHARACTER
    const Character* player = Character::Main();
    const Weapon* weapon = player != nullptr ? player->CurrentEquippedWeapon() : nullptr;
    if (weapon != nullptr) {
        return {weapon->Peneration(), weapon->HeadshotMultiplier()};
    }
#endif
    return {};
}

void PlayerWeapon::SetReader(Reader reader) noexcept { s_Reader = reader; }

} // namespace bulwark
