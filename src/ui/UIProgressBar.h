#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace bulwark {

/// A bar of four images: background, a fill image whose fill amount is the progress, the colour
/// of the progress (`m_ActualFill`) and a frame.
class UIProgressBar final : public engine::Component {
public:
    engine::Handle<engine::Image> m_BackgroundImage;
    engine::Handle<engine::Image> m_FillImage;
    engine::Handle<engine::Image> m_ActualFill;
    engine::Handle<engine::Image> m_BorderFrame;

    /// Fill = current / max; a max of 0 or less shows nothing filled.
    void UpdateBar(float current, float max);
    /// Fill = fraction (0..1).
    void UpdateBar(float fraction);
    /// Colours the progress.
    void ChangeProgressColor(const engine::Vec4& color);
    /// Enables all four images.
    void Show();
    /// Disables all four images.
    void Hide();

private:
    void SetImagesEnabled(bool enabled);
};

} // namespace bulwark
