#pragma once

#include "engine/scene/Component.h"

namespace bulwark {

/// Desktop play: the key "I" pauses a stage into the armory and resumes it; while a stage is
/// fought (played, not paused, time running) the pointer is locked, and then the left mouse button
/// fires (held), the right one aims and R reloads, raising the same button events as the HUD's
/// buttons. The pointer is free on every other screen (pause, popups, game over, the map).
class DesktopInputs final : public engine::Component {
public:
    /// Whether play runs so that the pointer should be locked: in a stage, not paused, time running.
    [[nodiscard]] static bool ShouldLockPointer();
    [[nodiscard]] bool FireHeld() const noexcept { return m_FireHeld; }

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void ReleaseFire();

    bool m_FireHeld = false;
};

} // namespace bulwark
