#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

/// A UI picture of what a camera renders into its target. The image keeps the target at the size
/// of its element in screen pixels (resized after each frame's layout when that changed), so the
/// picture is drawn one texel per pixel whatever the screen and canvas scale; a camera drawing into
/// the target gets the element's aspect with it.
class RenderTextureImage : public Graphic {
public:
    [[nodiscard]] const std::shared_ptr<RenderTarget>& Target() const noexcept { return m_Target; }
    /// The target to show and size; nullptr shows nothing.
    void SetTarget(std::shared_ptr<RenderTarget> target) noexcept { m_Target = std::move(target); }

    void Draw(Overlay& overlay, const UiDrawContext& context) const override;

protected:
    void OnLateFrame() override;

private:
    std::shared_ptr<RenderTarget> m_Target;
};

} // namespace engine
