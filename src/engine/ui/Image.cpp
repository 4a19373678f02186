#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) noexcept {
    if (std::isfinite(amount)) {
        m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
    }
}

void Image::SetNativeSize() {
    if (m_Sprite.IsEmpty()) {
        return;
    }
    RectTransform& rect = RectTransform::Of(GetSceneObject());
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(m_Sprite.Size);
}

void Image::Draw(Overlay& overlay, const UiDrawContext& context) const {
    const Vec4 color = DrawColor(context.Alpha);
    SpriteOptions options;
    options.Uv = m_Sprite.Uv;
    if (m_Type == ImageType::Filled) {
        options.Fill = m_FillMethod;
        options.FillAmount = m_FillAmount;
        options.FillReversed = m_FillReversed;
    }
    overlay.AddSprite(context.ScreenRect, m_Sprite.Texture, color, options);
}

} // namespace engine
