#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

namespace bulwark {

class UIBouncingButton;

/// The pulsing button that skips the countdown after a wave that is not the stage's last.
class UIProceedNextWave final : public engine::Component {
public:
    static constexpr std::string_view TEXT_KEY = "short_dialogue.proceedToNextWave";

    engine::Handle<UIBouncingButton> m_Button;
    engine::Handle<engine::Text> m_ButtonText;

    /// Ends the countdown (the mission manager's `FastForward`).
    void FastForward();

protected:
    void OnStart() override;

private:
    void RefreshText();
    void OnWaveCleared(int wave);
    void Hide();

    EventSubscriptions<5> m_Subscriptions;
};

} // namespace bulwark
