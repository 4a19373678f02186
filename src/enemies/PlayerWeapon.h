#pragma once

namespace bulwark {

/// What the enemies' damage rule reads of the weapon the player holds.
struct PlayerWeaponStats {
    float penetration = 0.0f;
    float headshotMultiplier = 1.0f;
};

/// The weapon the player currently holds, as the damage rule sees it (whoever fired the shot).
class PlayerWeapon {
public:
    using Reader = PlayerWeaponStats (*)();

    /// The stats of the weapon the player character (Character::Main) holds; penetration 0 and
    /// multiplier 1 while there is no player or it holds nothing.
    [[nodiscard]] static PlayerWeaponStats Current();
    /// Replaces where the stats come from (tests); nullptr restores the player's weapon.
    static void SetReader(Reader reader) noexcept;

private:
    static inline Reader s_Reader = nullptr;
};

} // namespace bulwark
