/*
 * Keeps the previous effect distance unless both new components are finite.
 */
#include "engine/ui/TextEffect.h"

#include <cmath>

namespace engine {

void TextEffect::SetEffectDistance(const Vec2& distance) noexcept {
    if (std::isfinite(distance.x) && std::isfinite(distance.y)) {
        m_EffectDistance = distance;
    }
}

} // namespace engine
