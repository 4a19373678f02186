#pragma once

#include "ui/UIBaseInputButton.h"

#include "engine/ui/PointerEvents.h"

namespace bulwark {

/// Raises its button event with DOWN when pressed and UP when released (fire). It also releases
/// when the app is paused during play, and when it is hidden while held, so a held button never
/// stays down.
class UIPressedInputButton final : public UIBaseInputButton,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    [[nodiscard]] bool IsHeld() const noexcept { return m_Held; }

protected:
    void OnAppPause(bool paused) override;
    void OnDisable() override;

private:
    bool m_Held = false;
};

} // namespace bulwark
