#pragma once

#include "engine/render/GpuResource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// How a texture is sampled between texels.
enum class TextureFilter : std::uint8_t { Linear, Nearest };

/// An RGBA8 image the renderer uploads on first use (and again after SetPixels). Pixels are given
/// row by row from the top row down, as image files and drawing code usually hold them; texture
/// coordinates (0, 0) name the bottom-left corner, like the screen. The CPU copy stays, so a
/// headless run can still read sizes and pixels. Render targets own a texture without pixels.
class Texture : public GpuResource {
public:
    /// An image of `width` × `height` texels [Limit: 1..16384]; `rgba` holds 4 bytes per texel,
    /// top row first, or is empty for a transparent black image.
    Texture(int width, int height, std::span<const std::uint8_t> rgba = {},
            TextureFilter filter = TextureFilter::Linear);

    [[nodiscard]] static std::shared_ptr<Texture> Create(int width, int height, std::span<const std::uint8_t> rgba,
                                                         TextureFilter filter = TextureFilter::Linear) {
        return std::make_shared<Texture>(width, height, rgba, filter);
    }

    [[nodiscard]] int Width() const noexcept { return m_Width; }
    [[nodiscard]] int Height() const noexcept { return m_Height; }
    [[nodiscard]] TextureFilter Filter() const noexcept { return m_Filter; }
    /// 4 bytes per texel, top row first; empty for a render target's texture.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const noexcept { return m_Pixels; }
    /// True when the contents come from rendering (a render target), not from pixels.
    [[nodiscard]] bool IsRendered() const noexcept { return m_Rendered; }

    /// Replaces every pixel (same size); the size of `rgba` must be Width × Height × 4 (asserted).
    void SetPixels(std::span<const std::uint8_t> rgba);

private:
    friend class RenderTarget;
    struct RenderedTag {};
    Texture(RenderedTag, int width, int height);
    void Resize(int width, int height);

    int m_Width;
    int m_Height;
    TextureFilter m_Filter = TextureFilter::Linear;
    bool m_Rendered = false;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace engine
