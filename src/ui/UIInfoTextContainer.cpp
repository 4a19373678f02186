/*
 * Turns notification events into pooled texts stacked downwards. A text's line is chosen once,
 * when it spawns, and the active state of the pooled objects is the only record of what is shown.
 */
#include "ui/UIInfoTextContainer.h"

#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "ui/UIInformationText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace bulwark {

void UIInfoTextContainer::OnCreate() {
    m_Pool = std::make_unique<ObjectPool<UIInformationText>>(POOL_SIZE, &GetSceneObject(), &UIInformationText::Build);
    m_Subscriptions = {
        EventManager::Subscribe(UIEvents::UI_SPAWN_NOTIFICATION_TEXT, this, &UIInfoTextContainer::OnSpawnNotification),
        EventManager::Subscribe<>(UIEvents::UI_INVENTORY_CLOSE, [this] { DeactivateAll(); }),
    };
}

int UIInfoTextContainer::ActiveCount() const {
    int active = 0;
    // Before OnCreate() has made the pool the loop does not run and the count is 0.
    for (std::size_t i = 0; m_Pool && i < m_Pool->Count(); ++i) {
        const UIInformationText* text = m_Pool->At(i);
        active += text != nullptr && text->GetSceneObject().ActiveSelf() ? 1 : 0;
    }
    return active;
}

void UIInfoTextContainer::OnSpawnNotification(std::string text, bool positive) {
    const int line = ActiveCount();
    UIInformationText& information = m_Pool->GetItem();
    engine::RectTransform::Of(information.GetSceneObject()).SetAnchoredPosition({0.0f, -LINE_HEIGHT * line});
    information.SetMessage(text, positive);
    // Comes last, since activation starts the fade and the message should be in place by then.
    information.GetSceneObject().SetActive(true);
}

void UIInfoTextContainer::DeactivateAll() { m_Pool->DeactivateAll(); }

} // namespace bulwark
