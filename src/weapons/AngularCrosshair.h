#pragma once

#include "weapons/Crosshair.h"

namespace bulwark {

/// Two brackets that move apart along x, and a centre dot.
class AngularCrosshair final : public Crosshair {
public:
    void Toggle(bool active) override;
    void AdjustParts(float multiplier) override;

    engine::Handle<engine::RectTransform> m_LeftRect, m_RightRect, m_MidDot;
    float m_DefaultOffset = 10.0f;
};

} // namespace bulwark
