#pragma once

#include "mission/BaseFeature.h"

namespace bulwark {

/// Offers one weapon; unlocking it gives the weapon as a gift.
class WeaponFeature final : public BaseFeature {
public:
    /// The weapon's catalogue asset ("Weapons/<name>").
    [[nodiscard]] const std::string& WeaponInfo() const noexcept { return m_WeaponInfo; }
    /// Raises "GUN_PURCHASED" with the weapon and true (a gift) once the weapon catalogue exists.
    void Unlock() override;

    std::string m_WeaponInfo;

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
