#pragma once

#include "audio/SoundType.h"
#include "ui/UIWindowBase.h"

#include "engine/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
}

namespace bulwark {

class UICanvasBase;
class UIVerticalTabbedWindowOption;

/// A window with a column of tabs, each opening its own nested canvas (one without a signature
/// of the UI manager's, which this window initialises, opens and closes). It always opens on the
/// first tab.
class UIVerticalTabbedWindow final : public UIWindowBase {
public:
    /// The tab buttons, in order.
    std::vector<engine::Handle<UIVerticalTabbedWindowOption>> m_TabOptions;
    /// The tabs' canvases, one per option.
    std::vector<engine::Handle<UICanvasBase>> m_ActualWindows;
    SoundType m_SoundType = SoundType::SUBTLE;

    /// The open tab; -1 while the window is closed.
    [[nodiscard]] std::int32_t SelectedTabIndex() const noexcept { return m_SelectedTabIndex; }

    /// The window's own initialisation, then each tab canvas's, which stay closed.
    engine::Routine Init() override;
    /// Shows the window on tab 0: option 0 selected and its canvas open, every other option
    /// deselected and its canvas closed.
    void Open() override;
    /// Closes every tab and hides the window.
    void Close() override;

    /// A tab button's click: the tab sound, then SelectTab.
    void OnTabSelected(int index);
    /// Deselects the open tab and closes its canvas, selects `index` and opens its canvas; nothing
    /// for an index that names no tab or the tab already open.
    void SelectTab(int index);

    /// Binds a button's click to OnTabSelected(index), labelled
    /// "UIVerticalTabbedWindow.OnTabSelected <index>".
    void BindTabButton(engine::Button& button, int index);

private:
    [[nodiscard]] int TabCount() const;
    void SetTabOpen(int index, bool open);

    std::int32_t m_SelectedTabIndex = -1;
};

} // namespace bulwark
