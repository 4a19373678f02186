#pragma once

#include "weapons/ShootModeBase.h"

namespace bulwark {

/// Several rays (pellets) per shot, each through the aim point moved by `Offset`: a random spread
/// of `m_DistortAmount` of the screen from the hip, `m_DistortAmountAimed` while aiming.
class MultiShootMode : public ShootModeBase {
public:
    explicit MultiShootMode(const ShootModeData& data);

    HitInfo Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                  engine::Vec3 muzzlePosition) override;
    [[nodiscard]] int FiredRoundCount() const override { return m_BulletCount; }
    /// Screen offset in pixels of ray `index` at spread `distortion`: a random point of the box of
    /// half-size (d·W/2, d·H/2) cut to the circle of radius d·max(W, H)/2. `index` is not used.
    [[nodiscard]] virtual engine::Vec3 Offset(int index, float distortion) const;

    int m_BulletCount = 1;
    float m_DistortAmount = 0.0f;
    float m_DistortAmountAimed = 0.0f;
};

} // namespace bulwark
