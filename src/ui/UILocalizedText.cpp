/*
 * Looks up a key in the localization table and writes the result to a text element. Every change
 * of key, state or language, and every enable, ends in Refresh, which does nothing without a text
 * element or a key.
 */
#include "ui/UILocalizedText.h"

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/events/UIEvents.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace bulwark {

void UILocalizedText::SetKey(std::string key) {
    m_TextKey = std::move(key);
    // Read again because the new key may differ from the old one in taking a state number.
    isStateful = LocalizationManager::IsStateful(m_TextKey);
    Refresh();
}

void UILocalizedText::SetKeyState(int newState) {
    state = newState;
    Refresh();
}

void UILocalizedText::OnStart() {
    isStateful = LocalizationManager::IsStateful(m_TextKey);
    m_LanguageSubscription =
        EventManager::Subscribe<int>(UIEvents::UI_LANGUAGE_CHANGED, [this](int /*language*/) { Refresh(); });
    // The stateful flag is known only now; the text shown since OnEnable may lack the state.
    Refresh();
}

void UILocalizedText::OnEnable() {
    if (m_Text.Get() == nullptr) {
        m_Text = engine::Handle<engine::Text>(GetSceneObject().GetComponent<engine::Text>());
    }
    Refresh();
}

// The subscription's callback captures `this`, so it must not outlive the component.
void UILocalizedText::OnDestroy() { m_LanguageSubscription.Reset(); }

void UILocalizedText::Refresh() {
    engine::Text* text = m_Text.Get();
    if (text == nullptr || m_TextKey.empty()) {
        return;
    }
    const std::string key = isStateful ? m_TextKey + std::to_string(state) : m_TextKey;
    text->SetText(LocalizationManager::GetValueOrKey(key));
}

} // namespace bulwark
