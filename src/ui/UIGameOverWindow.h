#pragma once

#include "core/EventSubscription.h"
#include "ui/UIWindowBase.h"

namespace bulwark {

/// The window over the HUD when the base falls: opens on "GAME_OVER", closes when play goes on
/// ("RESTART_WAVE", "CONTINUE_SECOND_CHANCE") or is left ("ABORT_GAME"). Its buttons are the HUD
/// canvas's second chance, restart and leave.
class UIGameOverWindow final : public UIWindowBase {
public:
    void Open() override { Show(); }
    void Close() override { Hide(); }

protected:
    void OnCreate() override;

private:
    EventSubscriptions<4> m_Subscriptions;
};

} // namespace bulwark
