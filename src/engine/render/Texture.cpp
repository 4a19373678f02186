/*
 * Keeps a texture's size and CPU pixels, and calls MarkChanged when either is altered after
 * construction.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

constexpr int MAX_TEXTURE_SIDE = 16384;

} // namespace

Texture::Texture(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter)
    : GpuResource(GpuResourceKind::Texture), m_Width(width), m_Height(height), m_Filter(filter) {
    assert(width >= 1 && height >= 1 && width <= MAX_TEXTURE_SIDE && height <= MAX_TEXTURE_SIDE &&
           "texture size out of range");
    // Four bytes per texel: a 2 × 3 texture takes 24.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.empty()) {
        m_Pixels.assign(size, 0);
    } else {
        assert(rgba.size() == size && "texture pixels must hold width × height × 4 bytes");
        m_Pixels.assign(rgba.begin(), rgba.end());
    }
}

// m_Pixels stays empty here, and m_Rendered tells this case apart from an image with pixels.
Texture::Texture(RenderedTag, int width, int height)
    : GpuResource(GpuResourceKind::Texture), m_Width(width), m_Height(height), m_Rendered(true) {}

void Texture::SetPixels(std::span<const std::uint8_t> rgba) {
    assert(!m_Rendered && "a render target's texture has no pixels to set");
    assert(rgba.size() == m_Pixels.size() && "texture pixels must hold width × height × 4 bytes");
    // Copies into the existing buffer, so the size stays fixed and nothing is reallocated.
    std::copy(rgba.begin(), rgba.end(), m_Pixels.begin());
    MarkChanged();
}

// Touches no pixels, because its caller, RenderTarget, only resizes textures that have none.
void Texture::Resize(int width, int height) {
    m_Width = width;
    m_Height = height;
    MarkChanged();
}

} // namespace engine
