#pragma once

#include "weapons/Crosshair.h"

namespace bulwark {

/// Four ticks around the centre: left and right move along x, top and bottom along y.
class RifleCrosshair : public Crosshair {
public:
    void Toggle(bool active) override;
    void AdjustParts(float multiplier) override;
    /// The spread: m_DefaultOffset + m_BaseSpread + multiplier.
    [[nodiscard]] float Spread(float multiplier) const noexcept { return m_DefaultOffset + m_BaseSpread + multiplier; }

    engine::Handle<engine::RectTransform> m_LeftRect, m_RightRect, m_TopRect, m_BottomRect;
    float m_DefaultOffset = 10.0f;
};

} // namespace bulwark
