/*
 * Places the rays of one shot in a horizontal row, in pixels that scale with the screen width.
 */
#include "weapons/HorizontalMultiShoot.h"

#include "engine/platform/Screen.h"

namespace bulwark {

engine::Vec3 HorizontalMultiShoot::Offset(int index, float distortion) const {
    (void)distortion;
    const auto width = static_cast<float>(engine::Screen::Width());
    // The halving is in integers: five rays take steps -2 to 2, four take -2 to 1.
    return {m_Interval * width * static_cast<float>(index - m_BulletCount / 2), 0.0f, 0.0f};
}

} // namespace bulwark
