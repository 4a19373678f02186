#pragma once

#include "ui/UIAnimatedWindow.h"

namespace bulwark {

/// The settings window, opening and closing with the window animations. Its controls are bound to the
/// settings' events and do the work themselves; the window's own targets are kept for layouts that bind
/// buttons to them and do nothing.
class UISettingsWindow final : public UIAnimatedWindow {
public:
    void AdjustVolume() {}
    void ToggleMusic() {}
    void ChangeLanguage() {}
};

} // namespace bulwark
