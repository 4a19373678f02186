#pragma once

#include "weapons/WeaponRecoilBase.h"

namespace bulwark {

/// Each shot adds a full rate, the sideways kick to a random side.
class ClassicAutomaticRifleRecoil final : public WeaponRecoilBase {
public:
    [[nodiscard]] Result Recoil(engine::Vec3 recoilRates, engine::Vec3 recoilValues) const override;
};

} // namespace bulwark
