#pragma once

#include "mission/BaseFeature.h"

namespace bulwark {

/// Unlocks a weapon class group for a weapon (read by the weapon catalogue).
class WeaponClassFeature final : public BaseFeature {
public:
    /// The group's name as the weapon catalogue writes it ("SHOTGUN").
    [[nodiscard]] const std::string& WeaponClassGroup() const noexcept { return m_WeaponClassGroup; }

    std::string m_WeaponClassGroup;

protected:
    void ReadFields(const engine::JsonReader& reader) override;
};

} // namespace bulwark
