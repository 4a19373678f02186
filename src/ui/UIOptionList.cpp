/*
 * Steps through a list of texts and keeps it in step with a bus event. Arrow clicks go through
 * Step to Refresh, which raises the event, while an incoming event goes to SetSelectedOptionIndex,
 * which only shows the option. That split keeps the list from answering its own event with another
 * one.
 */
#include "ui/UIOptionList.h"

#include "ui/UIClickBinding.h"
#include "ui/UIClickSoundPlayer.h"

#include "core/EventManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace bulwark {

void UIOptionList::BindButtons(engine::Button& previous, engine::Button& next) {
    BindClick(previous, *this, &UIOptionList::PreviousOption, m_UIEventCode);
    BindClick(next, *this, &UIOptionList::NextOption, m_UIEventCode);
}

void UIOptionList::OnStart() {
    m_Subscription = EventManager::Subscribe(m_UIEventCode, this, &UIOptionList::SetSelectedOptionIndex);
    // Starts on the first option without raising the event, so listeners are not told of a choice
    // nobody made.
    m_CurrentOptionIndex = 0;
    ShowCurrent();
}

void UIOptionList::OnDestroy() { m_Subscription.Reset(); }

void UIOptionList::NextOption() { Step(1); }

void UIOptionList::PreviousOption() { Step(-1); }

void UIOptionList::Step(int delta) {
    UIClickSoundPlayer::Play(m_SoundType);
    if (m_Options.empty()) {
        return;
    }
    const int count = static_cast<int>(m_Options.size());
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder. With 3 options, stepping back from 0 gives -1, then 2.
    m_CurrentOptionIndex = ((m_CurrentOptionIndex + delta) % count + count) % count;
    Refresh();
}

void UIOptionList::SetSelectedOptionIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Options.size()) {
        engine::Log::Warning("UIOptionList '{}': {} index {} is not one of its {} options", GetSceneObject().Name(),
                             m_UIEventCode, index, m_Options.size());
        return;
    }
    m_CurrentOptionIndex = index;
    ShowCurrent();
}

void UIOptionList::Refresh() {
    ShowCurrent();
    EventManager::NotifyEvent<int>(m_UIEventCode, m_CurrentOptionIndex);
}

void UIOptionList::ShowCurrent() {
    engine::Text* text = m_OptionText.Get();
    // Guards the empty list, where the index 0 has no text.
    if (text != nullptr && static_cast<std::size_t>(m_CurrentOptionIndex) < m_Options.size()) {
        text->SetText(m_Options[static_cast<std::size_t>(m_CurrentOptionIndex)]);
    }
}

} // namespace bulwark
