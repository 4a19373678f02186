/*
 * Shows or hides a crosshair made of two handles and a row of dots.
 */
#include "weapons/HorizontalRowCrosshair.h"

namespace bulwark {

void HorizontalRowCrosshair::Toggle(bool active) {
    Crosshair::Toggle(active);
    ShowPart(m_LeftHandle, active);
    ShowPart(m_RightHandle, active);
    for (std::size_t i = 0; i < m_Dots.size(); ++i) {
        // Dots from index m_Count on stay hidden even while the crosshair is active.
        ShowPart(m_Dots[i], active && static_cast<int>(i) < m_Count);
    }
}

} // namespace bulwark
