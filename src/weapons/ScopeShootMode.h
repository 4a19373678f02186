#pragma once

#include "weapons/ShootModeBase.h"

namespace bulwark {

/// One ray; fired without aiming, its direction is bent at random by up to m_DistortAmount / 3 per
/// axis before normalising. An aimed scope shot is exact.
class ScopeShootMode final : public ShootModeBase {
public:
    explicit ScopeShootMode(const ShootModeData& data) : ShootModeBase(data), m_DistortAmount(data.m_DistortAmount) {}

    HitInfo Shoot(const engine::Camera& camera, Weapon& weapon, engine::Vec3 shootPointInScreenCoordinates,
                  engine::Vec3 muzzlePosition) override;

    float m_DistortAmount = 0.0f;
};

} // namespace bulwark
