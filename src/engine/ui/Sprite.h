#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

/// A picture for an Image: a texture (or a part of one, e.g. a cell of an atlas), its native size
/// in pixels and the border that a sliced Image keeps unstretched. An empty sprite makes an Image
/// a plain coloured rectangle.
struct Sprite {
    std::shared_ptr<const engine::Texture> Texture;
    /// Texture coordinates of the picture, (0, 0) bottom-left.
    Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Native size in pixels (SetNativeSize uses it as canvas units).
    Vec2 Size{0.0f, 0.0f};
    /// Nine-slice border in the sprite's pixels: left, bottom, right, top (x, y, z, w), measured
    /// inside Size [Limit: >= 0; left + right <= Size.x, bottom + top <= Size.y; a sliced Image
    /// draws negative or non-finite sides as 0 and shrinks opposite sides that overlap].
    Vec4 Border{0.0f, 0.0f, 0.0f, 0.0f};

    /// The whole texture as a sprite of its own size; empty for nullptr.
    [[nodiscard]] static Sprite FromTexture(std::shared_ptr<const engine::Texture> texture) {
        Sprite sprite;
        if (texture) {
            sprite.Size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
            sprite.Texture = std::move(texture);
        }
        return sprite;
    }
    [[nodiscard]] bool IsEmpty() const noexcept { return Texture == nullptr; }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

} // namespace engine
