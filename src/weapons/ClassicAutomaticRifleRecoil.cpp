/*
 * Steps the recoil values per shot: from zero, rates of (1, 2, 0.5) give (1, 2, -0.5) or (-1, 2,
 * -0.5) with about even chances.
 */
#include "weapons/ClassicAutomaticRifleRecoil.h"

#include "engine/platform/Random.h"

namespace bulwark {

WeaponRecoilBase::Result ClassicAutomaticRifleRecoil::Recoil(engine::Vec3 recoilRates, engine::Vec3 recoilValues) const {
    const float r = engine::Random::Range(0.0f, 1.0f);
    const float x = r > 0.5f ? recoilValues.x + recoilRates.x : recoilValues.x - recoilRates.x;
    return {{x, recoilValues.y + recoilRates.y, recoilValues.z - recoilRates.z}, false};
}

} // namespace bulwark
