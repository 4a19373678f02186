#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace bulwark {

/// The full-screen fade of the cinematics: "FADE_IN_SCREEN" darkens the screen, "FADE_OUT_SCREEN"
/// brings the picture back, each over FADE_IN_OUT_DURATION of real time. A fade that starts while
/// the other runs takes over from the alpha reached.
class UIScreenFader final : public engine::Component {
public:
    /// Seconds of one fade.
    static constexpr float FADE_IN_OUT_DURATION = 1.0f;

    /// Black, shown over the screens while faded or fading.
    engine::Handle<engine::Image> m_Background;

    /// Whether the background is shown.
    [[nodiscard]] bool IsLoading() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FadeIn();
    void FadeOut();
    void FadeTo(engine::Image& background, float alpha);

    engine::Tween m_Fade;
    EventSubscriptions<2> m_Subscriptions;
};

} // namespace bulwark
