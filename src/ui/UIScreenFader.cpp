/*
 * Fades a black image over the screen in and out when the loading events ask for it. Each handler
 * stops the running tween, then FadeTo animates the alpha from its present value. The image is
 * enabled before a fade in and disabled only when a fade out completes. The subscriptions last
 * from OnCreate to OnDestroy.
 */
#include "ui/UIScreenFader.h"

#include "core/EventManager.h"
#include "core/events/LoadingEvents.h"

#include "engine/ui/Image.h"

namespace bulwark {

void UIScreenFader::OnCreate() {
    m_Subscriptions = {
        EventManager::Subscribe(LoadingEvents::FADE_IN_SCREEN, this, &UIScreenFader::FadeIn),
        EventManager::Subscribe(LoadingEvents::FADE_OUT_SCREEN, this, &UIScreenFader::FadeOut),
    };
}

void UIScreenFader::OnDestroy() {
    m_Subscriptions.Reset();
    m_Fade.Kill();
}

bool UIScreenFader::IsLoading() const {
    const engine::Image* background = m_Background.Get();
    return background != nullptr && background->Enabled();
}

void UIScreenFader::FadeIn() {
    engine::Image* background = m_Background.Get();
    if (background == nullptr) {
        return;
    }
    m_Fade.Kill();
    // Only a hidden image starts from transparent black. One caught in a fade out at alpha 0.4
    // keeps it, so the screen does not jump.
    if (!background->Enabled()) {
        background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        background->SetEnabled(true);
    }
    FadeTo(*background, 1.0f);
}

void UIScreenFader::FadeOut() {
    engine::Image* background = m_Background.Get();
    if (background == nullptr) {
        return;
    }
    m_Fade.Kill();
    FadeTo(*background, 0.0f);
    const engine::Handle<engine::Image> faded(background);
    // Attached after FadeTo, which puts a new tween into m_Fade; set earlier, the callback would
    // go with the old one.
    m_Fade.OnComplete([faded] {
        if (engine::Image* image = faded.Get()) {
            image->SetEnabled(false);
        }
    });
}

void UIScreenFader::FadeTo(engine::Image& background, float alpha) {
    const engine::Handle<engine::Image> target(&background);
    m_Fade = engine::Tween::ToAlpha([target] { return target->Color(); },
                                    [target](const engine::Vec4& color) { target->SetColor(color); }, alpha,
                                    FADE_IN_OUT_DURATION)
                 .SetTarget(background)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(engine::UpdateType::Real);
}

} // namespace bulwark
