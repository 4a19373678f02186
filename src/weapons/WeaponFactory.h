#pragma once

#include <memory>

namespace bulwark {

class Weapon;
class WeaponInfo;

/// Picks the runtime weapon class of a catalogue entry.
class WeaponFactory {
public:
    WeaponFactory() = delete;

    /// AUTOMATIC → `AutomaticWeapon`, SINGLE → `SingleShotWeapon`; any other type gives nothing.
    [[nodiscard]] static std::unique_ptr<Weapon> CreateWeapon(WeaponInfo& info);
};

} // namespace bulwark
