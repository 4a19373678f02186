/*
 * Wraps the base canvas's open and close so that the two list scroll views are switched on before
 * the one and off after the other.
 */
#include "ui/UITrophyCanvas.h"

#include "ui/UIVerticalTabbedWindow.h"

#include "engine/ui/ScrollRect.h"

namespace bulwark {

void UITrophyCanvas::Open() {
    SetScrollsEnabled(true);
    UICanvasBase::Open();
}

void UITrophyCanvas::Close() {
    UICanvasBase::Close();
    if (UIVerticalTabbedWindow* tabs = m_TrophyWindow.Get()) {
        tabs->Close();
    }
    SetScrollsEnabled(false);
}

void UITrophyCanvas::SetScrollsEnabled(bool enabled) {
    // Goes over the handles by address, so none is copied; an empty one is passed over.
    for (const auto* scroll : {&achievementListScroll, &dailyTaskListScroll}) {
        if (engine::ScrollRect* view = scroll->Get()) {
            view->SetEnabled(enabled);
        }
    }
}

} // namespace bulwark
