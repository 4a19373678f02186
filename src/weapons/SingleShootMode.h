#pragma once

#include "weapons/ShootModeBase.h"

namespace bulwark {

/// One ray through the aim point.
class SingleShootMode final : public ShootModeBase {
public:
    using ShootModeBase::ShootModeBase;
    HitInfo Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                  engine::Vec3 muzzlePosition) override;
};

} // namespace bulwark
