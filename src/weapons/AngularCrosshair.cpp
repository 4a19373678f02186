/*
 * Shows or hides the two brackets and the dot together, and spreads the brackets evenly about the
 * centre.
 */
#include "weapons/AngularCrosshair.h"

namespace bulwark {

void AngularCrosshair::Toggle(bool active) {
    Crosshair::Toggle(active);
    for (const auto* part : {&m_LeftRect, &m_RightRect, &m_MidDot}) {
        ShowPart(*part, active);
    }
}

void AngularCrosshair::AdjustParts(float multiplier) {
    // Offset 10, base spread 5 and multiplier 3 put the brackets at x -18 and 18.
    const float s = m_DefaultOffset + m_BaseSpread + multiplier;
    SetPartPosition(m_LeftRect, {-s, PartPosition(m_LeftRect).y});
    SetPartPosition(m_RightRect, {s, PartPosition(m_RightRect).y});
}

} // namespace bulwark
