#pragma once

#include "weapons/Crosshair.h"

namespace bulwark {

/// Three parts: top up, left and right down the sides.
class TriangleCrosshair final : public Crosshair {
public:
    void Toggle(bool active) override;
    void AdjustParts(float multiplier) override;

    engine::Handle<engine::RectTransform> m_LeftRect, m_RightRect, m_TopRect;
    float m_DefaultOffset = 10.0f;
};

} // namespace bulwark
