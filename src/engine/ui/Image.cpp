#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The sprite's border made usable: non-finite or negative sides are 0, and two opposite sides
// wider than the sprite shrink in proportion to meet in its middle.
Vec4 FittedBorder(const Vec4& border, const Vec2& size) {
    Vec4 fitted;
    for (int i = 0; i < 4; ++i) {
        fitted[i] = std::isfinite(border[i]) ? std::max(border[i], 0.0f) : 0.0f;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float across = fitted[axis] + fitted[axis + 2];
        if (across > size[axis]) {
            fitted[axis] *= size[axis] / across;
            fitted[axis + 2] *= size[axis] / across;
        }
    }
    return fitted;
}

} // namespace

void Image::SetFillAmount(float amount) noexcept {
    if (std::isfinite(amount)) {
        m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
    }
}

void Image::SetPixelsPerUnit(float pixelsPerUnit) noexcept {
    if (pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit)) {
        m_PixelsPerUnit = pixelsPerUnit;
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
    const Vec2& size = m_Sprite.Size;
    if (m_Type == ImageType::Sliced && !m_Sprite.IsEmpty() && size.x > 0.0f && size.y > 0.0f) {
        // Border in sprite pixels: to screen pixels through canvas units, and to texture
        // coordinates as a share of the sprite's Uv.
        const Vec4 border = FittedBorder(m_Sprite.Border, size);
        const Vec2 scale = glm::abs(context.Scale) / m_PixelsPerUnit;
        const Rect& uv = m_Sprite.Uv;
        SliceOptions slice;
        slice.Uv = uv;
        slice.Border = border * Vec4(scale, scale);
        slice.UvBorder =
            border * Vec4(uv.Width / size.x, uv.Height / size.y, uv.Width / size.x, uv.Height / size.y);
        slice.FillCenter = m_FillCenter;
        overlay.AddSlicedSprite(context.ScreenRect, m_Sprite.Texture, color, slice);
        return;
    }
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
