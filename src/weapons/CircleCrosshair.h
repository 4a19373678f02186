#pragma once

#include "weapons/Crosshair.h"

namespace bulwark {

/// A circle whose uniform scale is (m_BaseSpread + multiplier) × 0.02.
class CircleCrosshair final : public Crosshair {
public:
    void Toggle(bool active) override;
    void AdjustParts(float multiplier) override;

    engine::Handle<engine::RectTransform> m_Circle;
};

} // namespace bulwark
