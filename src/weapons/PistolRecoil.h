#pragma once

#include "weapons/WeaponRecoilBase.h"

namespace bulwark {

/// Each shot adds 30-50 % of the rate: left on x, up on y, back on z.
class PistolRecoil final : public WeaponRecoilBase {
public:
    [[nodiscard]] Result Recoil(engine::Vec3 recoilRates, engine::Vec3 recoilValues) const override;
};

} // namespace bulwark
