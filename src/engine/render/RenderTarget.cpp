/*
 * Sizes an offscreen target and leaves storage to a Texture without pixels, clamping both sides
 * before they reach it.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

constexpr int MAX_TARGET_SIDE = 16384;

} // namespace

// The texture comes from plain `new` because its tagged constructor is private and open only to
// this friend class.
RenderTarget::RenderTarget(int width, int height)
    : GpuResource(GpuResourceKind::RenderTarget),
      m_Color(new Texture(Texture::RenderedTag{}, std::clamp(width, 1, MAX_TARGET_SIDE),
                          std::clamp(height, 1, MAX_TARGET_SIDE))) {
    assert(width >= 1 && height >= 1 && "render target size out of range");
}

void RenderTarget::Resize(int width, int height) {
    const int w = std::clamp(width, 1, MAX_TARGET_SIDE);
    const int h = std::clamp(height, 1, MAX_TARGET_SIDE);
    if (w == Width() && h == Height()) {
        return;
    }
    m_Color->Resize(w, h);
    // The texture marks itself in its own Resize; the target is a separate GpuResource and needs
    // its own mark.
    MarkChanged();
}

} // namespace engine
