/*
 * Draws the target's colour texture over the element's screen rectangle and, late in the frame,
 * resizes that target to the rectangle's whole-pixel size.
 */
#include "engine/ui/RenderTextureImage.h"

#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void RenderTextureImage::Draw(Overlay& overlay, const UiDrawContext& context) const {
    if (m_Target) {
        overlay.AddSprite(context.ScreenRect, m_Target->ColorTexture(), DrawColor(context.Alpha));
    }
}

void RenderTextureImage::OnLateFrame() {
    if (!m_Target) {
        return;
    }
    const Rect pixels = RectTransform::Of(GetSceneObject()).ScreenRect();
    // Rounds to the nearest pixel: 199.6 becomes 200, where a bare cast would give 199.
    m_Target->Resize(static_cast<int>(std::lround(pixels.Width)), static_cast<int>(std::lround(pixels.Height)));
}

} // namespace engine
