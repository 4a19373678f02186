#pragma once

#include "engine/render/GpuResource.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

/// An offscreen colour + depth picture a camera can render into; its colour texture can then be
/// drawn (overlay sprites, post effects). Pixel (0, 0) is bottom-left like the screen.
class RenderTarget : public GpuResource {
public:
    /// A target of `width` × `height` pixels [Limit: 1..16384].
    RenderTarget(int width, int height);

    [[nodiscard]] static std::shared_ptr<RenderTarget> Create(int width, int height) {
        return std::make_shared<RenderTarget>(width, height);
    }

    [[nodiscard]] int Width() const noexcept { return m_Color->Width(); }
    [[nodiscard]] int Height() const noexcept { return m_Color->Height(); }
    /// The colour picture, for drawing it elsewhere. Shared: it lives as long as someone holds it.
    [[nodiscard]] const std::shared_ptr<Texture>& ColorTexture() const noexcept { return m_Color; }

    /// Changes the size (the contents are lost); out-of-range sides are clamped to 1..16384.
    void Resize(int width, int height);

private:
    std::shared_ptr<Texture> m_Color;
};

} // namespace engine
