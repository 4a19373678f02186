#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace bulwark {

/// A button that pulses to draw attention: an endless yoyo of its scale and, optionally, of the
/// colour of its images and texts. The pulse runs in real time, so it goes on under a paused game.
class UIBouncingButton final : public engine::Component {
public:
    /// Scale reached at the top of a pulse, above 1.
    float m_ScaleOffset = 0.08f;
    /// Seconds of one half of a pulse [Limit: > 0].
    float m_BounceTime = 0.5f;
    std::vector<engine::Handle<engine::Image>> m_Images;
    std::vector<engine::Handle<engine::Text>> m_Texts;
    engine::Vec4 m_DefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec4 m_BounceColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The images and texts pulse between the two colours too.
    bool m_ChangeColor = false;
    /// Starts pulsing before its first frame.
    bool m_bounceByDefault = false;

    [[nodiscard]] bool IsBouncing() const noexcept { return isBouncing; }

    /// Starts the pulse; nothing when it already runs.
    void StartBounce();
    /// Stops the pulse and puts the scale back to exactly 1.
    void StopBounce();

protected:
    void OnStart() override;

private:
    bool isBouncing = false;
    engine::Tween m_ScaleTween;
    std::vector<engine::Tween> m_ColorTweens;
};

} // namespace bulwark
