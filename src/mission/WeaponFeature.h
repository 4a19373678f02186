#pragma once

#include "mission/BaseFeature.h"

namespace bulwark {

/// Offers one weapon; unlocking it gives the weapon as a gift.
class WeaponFeature final : public BaseFeature {
public:
    /// The weapon's catalogue asset ("Weapons/<name>").
    [[nodiscard]] const std::string& WeaponInfo() const noexcept { return m_WeaponInfo; }
    /// Gives the weapon: raises "GUN_PURCHASED" with it and true (a gift).
    void Unlock() override;

    std::string m_WeaponInfo;

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
