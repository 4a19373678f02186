/*
 * Puts the four parts at the corners of a square that grows with the spread, setting both
 * coordinates of each.
 */
#include "weapons/RectangleCrosshair.h"

namespace bulwark {

void RectangleCrosshair::AdjustParts(float multiplier) {
    const float s = Spread(multiplier);
    SetPartPosition(m_LeftRect, {-s, -s});
    SetPartPosition(m_RightRect, {s, -s});
    SetPartPosition(m_TopRect, {-s, s});
    SetPartPosition(m_BottomRect, {s, s});
}

} // namespace bulwark
