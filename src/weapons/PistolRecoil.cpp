/*
 * Returns the accumulated recoil moved on by one shot, with a separate random draw for each axis,
 * so the kick varies in direction as well as strength.
 */
#include "weapons/PistolRecoil.h"

#include "engine/platform/Random.h"

namespace bulwark {

WeaponRecoilBase::Result PistolRecoil::Recoil(engine::Vec3 recoilRates, engine::Vec3 recoilValues) const {
    const float r1 = engine::Random::Range(0.3f, 0.5f);
    const float r2 = engine::Random::Range(0.3f, 0.5f);
    const float r3 = engine::Random::Range(0.3f, 0.5f);
    return {{recoilValues.x - recoilRates.x * r2, recoilValues.y + recoilRates.y * r1, recoilValues.z - recoilRates.z * r3},
            true};
}

} // namespace bulwark
