#pragma once

namespace bulwark {

/// What the enemies' damage rule reads of the weapon the player holds.
struct PlayerWeaponStats {
    float penetration = 0.0f;
    float headshotMultiplier = 1.0f;
};

/// The weapon the player currently holds, as the damage rule sees it (whoever fired the shot).
/// The player side registers where the stats come from; the enemies never ask the player itself.
class PlayerWeapon {
public:
    using Reader = PlayerWeaponStats (*)();

    /// The registered reader's stats; penetration 0 and multiplier 1 while none is registered.
    [[nodiscard]] static PlayerWeaponStats Current();
    /// Sets where the stats come from: the player character, or a test's own; nullptr for none.
    static void SetReader(Reader reader) noexcept;

private:
    static inline Reader s_Reader = nullptr;
};

} // namespace bulwark
