#pragma once

#include "ui/UICanvasBase.h"

#include "engine/scene/Handle.h"

namespace engine {
class ScrollRect;
}

namespace bulwark {

class UIVerticalTabbedWindow;

/// The trophy screen "TROPHY_CANVAS": the daily tasks and the achievements, each a tab of its
/// vertical tab window, under a header of back, the title and the money (the wallet of the coins
/// a claim pays).
class UITrophyCanvas final : public UICanvasBase {
public:
    engine::Handle<UIVerticalTabbedWindow> m_TrophyWindow;
    engine::Handle<engine::ScrollRect> achievementListScroll;
    engine::Handle<engine::ScrollRect> dailyTaskListScroll;

    /// Enables both list scroll views, then opens as a screen does: its tab window on the first tab.
    void Open() override;
    /// Closes as a screen does, closing the tab window and its tabs, and disables both scroll views.
    void Close() override;

private:
    void SetScrollsEnabled(bool enabled);
};

} // namespace bulwark
