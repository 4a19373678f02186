/*
 * Builds a notification text and runs its life from activation to deactivation. Enabling the
 * object starts the fade routine, which ends by deactivating the same object, so a pooled text is
 * shown again simply by setting its message and activating it.
 */
#include "ui/UIInformationText.h"

#include "ui/UIWidgets.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bulwark {

UIInformationText& UIInformationText::Build(engine::SceneObject* container) {
    engine::SceneObject& object = container != nullptr ? container->CreateChild(widgets::NextChildName(*container, "InformationText"))
                                                       : engine::Engine::Get().CreateObject("InformationText");
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    // Anchors and pivot share the top centre, so the anchored position is the offset from the
    // middle of the container's top edge.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({900.0f, UITheme::HEADING_SIZE * 1.4f});
    engine::Text& text = widgets::Label(object, UITheme::HEADING_SIZE, engine::TextAnchor::MiddleCenter);
    widgets::TextShadow(object);
    auto& information = object.AddComponent<UIInformationText>();
    information.m_Text = &text;
    return information;
}

void UIInformationText::SetMessage(const std::string& text, bool positive) {
    if (engine::Text* label = m_Text.Get()) {
        label->SetText(text);
        label->SetColor(positive ? m_PositiveColor : m_NegativeColor);
    }
}

void UIInformationText::OnEnable() {
    // A fade left from an earlier showing would write the alpha too and could deactivate the text
    // early.
    StopRoutine(m_FadeRoutine);
    m_FadeRoutine = StartRoutine(Fade());
}

engine::Routine UIInformationText::Fade() {
    SetAlpha(1.0f);
    co_await engine::WaitForSecondsRealtime(m_FadeInterval);
    for (float elapsed = 0.0f; elapsed < FADE_OUT_TIME; elapsed += engine::Time::UnscaledDeltaTime()) {
        // Falls in a straight line: 0.25 seconds into a one-second fade the alpha is 0.75.
        SetAlpha(1.0f - elapsed / FADE_OUT_TIME);
        co_await engine::NextFrame{};
    }
    GetSceneObject().SetActive(false);
}

void UIInformationText::SetAlpha(float alpha) {
    if (engine::Text* label = m_Text.Get()) {
        // Only the alpha is replaced, so the colour chosen by SetMessage() survives the fade.
        engine::Vec4 color = label->Color();
        color.a = alpha;
        label->SetColor(color);
    }
}

} // namespace bulwark
