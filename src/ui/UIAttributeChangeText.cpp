#include "ui/UIAttributeChangeText.h"

#include "ui/UIWidgets.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace bulwark {

UIAttributeChangeText& UIAttributeChangeText::Build(engine::SceneObject* container) {
    engine::SceneObject& object = container != nullptr ? container->CreateChild(widgets::NextChildName(*container, "ChangeText"))
                                                       : engine::Engine::Get().CreateObject("ChangeText");
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({200.0f, 40.0f});
    engine::Text& text = widgets::Label(object, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleCenter);
    widgets::TextShadow(object);
    auto& change = object.AddComponent<UIAttributeChangeText>();
    change.m_Text = &text;
    return change;
}

void UIAttributeChangeText::Show(const std::string& text, bool positive, std::function<void()> faded) {
    GetSceneObject().SetActive(true);
    if (engine::Text* label = m_Text.Get()) {
        label->SetText(text);
        label->SetColor(positive ? m_PositiveColor : m_NegativeColor);
    }
    StopRoutine(m_FadeRoutine);
    m_FadeRoutine = StartRoutine(Fade(std::move(faded)));
}

engine::Routine UIAttributeChangeText::Fade(std::function<void()> faded) {
    engine::RectTransform& rect = engine::RectTransform::Of(GetSceneObject());
    const float duration = std::max(m_FadeTime, 0.01f);
    for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::UnscaledDeltaTime()) {
        const float t = elapsed / duration;
        rect.SetAnchoredPosition({0.0f, -RISE * (1.0f - t)});
        if (engine::Text* label = m_Text.Get()) {
            engine::Vec4 color = label->Color();
            color.a = 1.0f - t;
            label->SetColor(color);
        }
        co_await engine::NextFrame{};
    }
    if (faded) {
        faded();
    }
    GetSceneObject().SetActive(false);
}

} // namespace bulwark
