/*
 * Shows, hides and spreads a crosshair of four ticks, each moved along one axis by the same
 * distance.
 */
#include "weapons/RifleCrosshair.h"

namespace bulwark {

void RifleCrosshair::Toggle(bool active) {
    Crosshair::Toggle(active);
    for (const auto* part : {&m_LeftRect, &m_RightRect, &m_TopRect, &m_BottomRect}) {
        ShowPart(*part, active);
    }
}

void RifleCrosshair::AdjustParts(float multiplier) {
    const float s = Spread(multiplier);
    // The coordinate across the movement is read back and kept, so the layout's own placement
    // survives.
    SetPartPosition(m_LeftRect, {-s, PartPosition(m_LeftRect).y});
    SetPartPosition(m_RightRect, {s, PartPosition(m_RightRect).y});
    SetPartPosition(m_TopRect, {PartPosition(m_TopRect).x, s});
    SetPartPosition(m_BottomRect, {PartPosition(m_BottomRect).x, -s});
}

} // namespace bulwark
