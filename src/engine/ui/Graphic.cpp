/*
 * Tints the element's colour channel by channel, then fades alpha alone.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Vec4 Graphic::DrawColor(float groupAlpha) const noexcept {
    Vec4 color = m_Color * m_TintColor;
    color.a *= groupAlpha;
    return color;
}

} // namespace engine
