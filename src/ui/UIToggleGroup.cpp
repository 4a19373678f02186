/*
 * Keeps one toggle of a list on and in step with an integer bus event. Clicks come in through
 * OnNewToggleIndexSelected and go out on the bus; values from the bus come in through Select,
 * which repaints the options and raises nothing, so the two directions cannot feed each other in a
 * loop. Both share m_SelectedToggleIndex.
 */
#include "ui/UIToggleGroup.h"

#include "ui/UIClickSoundPlayer.h"
#include "ui/UIToggleButton.h"

#include "core/EventManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

namespace bulwark {

void UIToggleGroup::OnCreate() {
    const engine::Handle<UIToggleGroup> self(this);
    for (std::size_t i = 0; i < m_ToggleOptions.size(); ++i) {
        const UIToggleButton* option = m_ToggleOptions[i].Get();
        engine::Toggle* toggle = option != nullptr ? option->m_Toggle.Get() : nullptr;
        if (toggle == nullptr) {
            continue;
        }
        const int index = static_cast<int>(i);
        // The listener ignores the toggle's bool, so switching off counts as a pick too. An empty
        // option is skipped but keeps its place: with the second of three missing, the listeners
        // carry 0 and 2.
        toggle->OnValueChanged().AddListener(
            [self, index](bool) {
                if (UIToggleGroup* group = self.Get()) {
                    group->OnNewToggleIndexSelected(index);
                }
            },
            fmt::format("{} {}", m_UIEventCode, index));
    }
}

void UIToggleGroup::OnStart() {
    m_Subscription = EventManager::Subscribe(m_UIEventCode, this, &UIToggleGroup::Select);
    if (!m_ToggleOptions.empty()) {
        // Starts on the first option without raising the event.
        Select(0);
    }
}

void UIToggleGroup::OnDestroy() { m_Subscription.Reset(); }

void UIToggleGroup::OnNewToggleIndexSelected(int index) {
    UIClickSoundPlayer::Play(m_SoundType);
    if (index == m_SelectedToggleIndex) {
        Select(index); // the click flipped the selected toggle off; it stays on
        return;
    }
    Select(index);
    EventManager::NotifyEvent<int>(m_UIEventCode, index);
}

void UIToggleGroup::Select(int index) {
    // A bad index leaves the earlier selection and the toggles as they are.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ToggleOptions.size()) {
        engine::Log::Warning("UIToggleGroup '{}': {} index {} is not one of its {} options", GetSceneObject().Name(),
                             m_UIEventCode, index, m_ToggleOptions.size());
        return;
    }
    m_SelectedToggleIndex = index;
    for (std::size_t i = 0; i < m_ToggleOptions.size(); ++i) {
        if (UIToggleButton* option = m_ToggleOptions[i].Get()) {
            option->SetIsOn(static_cast<std::size_t>(index) == i);
        }
    }
}

} // namespace bulwark
