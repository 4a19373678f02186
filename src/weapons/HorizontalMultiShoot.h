#pragma once

#include "weapons/MultiShootMode.h"

namespace bulwark {

/// Rays in an evenly spaced horizontal row, `m_Interval` of the screen width apart: an odd count is
/// centred on the aim point, an even one leans left.
class HorizontalMultiShoot final : public MultiShootMode {
public:
    explicit HorizontalMultiShoot(const ShootModeData& data) : MultiShootMode(data), m_Interval(data.m_Interval) {}

    /// x = m_Interval × W × (index − int(m_BulletCount / 2)), y = 0; the distortion is not used.
    [[nodiscard]] engine::Vec3 Offset(int index, float distortion) const override;

    float m_Interval = 0.0f;
};

} // namespace bulwark
