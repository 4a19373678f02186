#pragma once

#include "weapons/RecoilData.h"

#include "engine/math/Math.h"

namespace bulwark {

/// The kick of one shot: new recoil values from the rates and the current values.
class WeaponRecoilBase {
public:
    /// The new (x, y, z) and a flag the caller does not use.
    struct Result {
        engine::Vec3 values{0.0f};
        bool flag = false;
    };

    virtual ~WeaponRecoilBase() = default;

    /// The shared recoil of a kind.
    [[nodiscard]] static const WeaponRecoilBase& For(WeaponRecoilType type);

    [[nodiscard]] virtual Result Recoil(engine::Vec3 recoilRates, engine::Vec3 recoilValues) const = 0;
};

} // namespace bulwark
