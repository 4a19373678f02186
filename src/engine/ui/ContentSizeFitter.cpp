/*
 * Resizes an object's rectangle to the preferred size of its content, setting the width before it
 * asks for the height.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"

#include <cmath>

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform& rect = RectTransform::Of(GetSceneObject());
    for (const RectTransform::Axis axis : {RectTransform::Axis::Horizontal, RectTransform::Axis::Vertical}) {
        const int i = axis == RectTransform::Axis::Horizontal ? 0 : 1;
        if (m_Fit[i] != FitMode::PreferredSize) {
            continue;
        }
        const float size = LayoutElement::SizesOf(GetSceneObject(), axis).Preferred;
        const Rect current = rect.GetRect();
        // Differences up to 1e-4 are left alone, so a rectangle that already fits is not written
        // again.
        if (std::abs((i == 0 ? current.Width : current.Height) - size) > 1e-4f) {
            rect.SetSizeWithCurrentAnchors(axis, size);
        }
    }
}

} // namespace engine
