/*
 * Keeps at most one tab open, with its option and canvas switched together. Clicks pass through
 * OnTabSelected, which adds the sound, to SelectTab, which Open also uses directly. The selected
 * index tells SelectTab which tab to close first, so Open and Close reset it after switching tabs
 * themselves.
 */
#include "ui/UIVerticalTabbedWindow.h"

#include "ui/UICanvasBase.h"
#include "ui/UIClickSoundPlayer.h"
#include "ui/UIVerticalTabbedWindowOption.h"

#include "engine/ui/Button.h"

#include <algorithm>
#include <string>

namespace bulwark {

engine::Routine UIVerticalTabbedWindow::Init() {
    co_await UIWindowBase::Init();
    for (const engine::Handle<UICanvasBase>& handle : m_ActualWindows) {
        if (UICanvasBase* tab = handle.Get()) {
            co_await tab->Init();
            tab->Close();
        }
    }
    m_SelectedTabIndex = -1;
}

void UIVerticalTabbedWindow::Open() {
    // Starts at 1 because SelectTab(0) below opens the first tab.
    for (int i = 1; i < TabCount(); ++i) {
        SetTabOpen(i, false);
    }
    // Without this reset, a second Open while tab 0 is recorded as open would make SelectTab(0)
    // return early.
    m_SelectedTabIndex = -1;
    SelectTab(0);
    Show();
}

void UIVerticalTabbedWindow::Close() {
    for (int i = 0; i < TabCount(); ++i) {
        SetTabOpen(i, false);
    }
    m_SelectedTabIndex = -1;
    Hide();
}

void UIVerticalTabbedWindow::OnTabSelected(int index) {
    UIClickSoundPlayer::Play(m_SoundType);
    SelectTab(index);
}

void UIVerticalTabbedWindow::SelectTab(int index) {
    if (index < 0 || index >= TabCount() || index == m_SelectedTabIndex) {
        return;
    }
    // -1 means no tab is open, and SetTabOpen must not get it as an index.
    if (m_SelectedTabIndex >= 0) {
        SetTabOpen(m_SelectedTabIndex, false);
    }
    SetTabOpen(index, true);
    m_SelectedTabIndex = index;
}

void UIVerticalTabbedWindow::BindTabButton(engine::Button& button, int index) {
    button.OnClick().AddListener(
        [window = engine::Handle<UIVerticalTabbedWindow>(*this), index] {
            if (UIVerticalTabbedWindow* target = window.Get()) {
                target->OnTabSelected(index);
            }
        },
        "UIVerticalTabbedWindow.OnTabSelected " + std::to_string(index));
}

int UIVerticalTabbedWindow::TabCount() const {
    // The shorter list decides, as SetTabOpen indexes both unchecked: 4 options with 3 canvases
    // make 3 tabs.
    return static_cast<int>(std::min(m_TabOptions.size(), m_ActualWindows.size()));
}

void UIVerticalTabbedWindow::SetTabOpen(int index, bool open) {
    const auto at = static_cast<std::size_t>(index);
    if (UIVerticalTabbedWindowOption* option = m_TabOptions[at].Get()) {
        open ? option->Select() : option->Deselect();
    }
    if (UICanvasBase* tab = m_ActualWindows[at].Get()) {
        open ? tab->Open() : tab->Close();
    }
}

} // namespace bulwark
