/*
 * Shows, hides and spreads a three-part crosshair, moving the parts outwards together.
 */
#include "weapons/TriangleCrosshair.h"

namespace bulwark {

void TriangleCrosshair::Toggle(bool active) {
    Crosshair::Toggle(active);
    for (const auto* part : {&m_LeftRect, &m_RightRect, &m_TopRect}) {
        ShowPart(*part, active);
    }
}

void TriangleCrosshair::AdjustParts(float multiplier) {
    // An offset of 10, spread 5 and multiplier 5 give 20: top at y 20, sides at x ±17.32, y
    // -17.32.
    const float s = m_DefaultOffset + m_BaseSpread + multiplier;
    SetPartPosition(m_TopRect, {PartPosition(m_TopRect).x, s});
    SetPartPosition(m_LeftRect, {-0.866f * s, -0.866f * s});
    SetPartPosition(m_RightRect, {0.866f * s, -0.866f * s});
}

} // namespace bulwark
