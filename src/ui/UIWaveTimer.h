#pragma once

#include "core/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <string>

namespace engine {
class Text;
}

namespace bulwark {

/// The countdown before a wave, in whole seconds. Its six texts are made once, so the countdown
/// builds no string per frame; values outside 0..5 show the nearest of them.
class UIWaveTimer final : public engine::Component {
public:
    static constexpr int NUMBER_COUNT = 6;

    engine::Handle<engine::Text> m_TimerText;
    bool m_IsForTablet = false;

    /// The text shown for `secondsLeft`: its whole seconds, "0" to "5".
    [[nodiscard]] const std::string& NumberFor(float secondsLeft) const;

protected:
    void OnCreate() override;

private:
    void OnTimerUpdate(float secondsLeft);
    void OnInventoryClose();
    void OnWaveStarted(int wave);
    void OnStageStarted();
    void OnWaveCleared(int wave);
    void OnRestartWave();
    void SetShown(bool shown);
    void SetText(const std::string& text);

    std::array<std::string, NUMBER_COUNT> numbers;
    EventSubscriptions<9> m_Subscriptions;
};

} // namespace bulwark
