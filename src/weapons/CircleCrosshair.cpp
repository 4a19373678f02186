/*
 * Shows the spread as the size of a circle: a base of 40 with a recoil of 10 gives (40 + 10) ×
 * 0.02 = 1.0.
 */
#include "weapons/CircleCrosshair.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace bulwark {

void CircleCrosshair::Toggle(bool active) {
    Crosshair::Toggle(active);
    ShowPart(m_Circle, active);
}

void CircleCrosshair::AdjustParts(float multiplier) {
    if (engine::RectTransform* circle = m_Circle.Get()) {
        const float scale = (m_BaseSpread + multiplier) * 0.02f;
        circle->GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    }
}

} // namespace bulwark
